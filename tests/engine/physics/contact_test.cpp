#include <gtest/gtest.h>

#include <string>

#include "engine/physics/world.h"
#include "physics_scene.h"

namespace {

using namespace engine::physics;
using namespace physics_test;

// "E", "S" or "X" per trigger event of the last step involving other.
std::string Phases(const PhysicsWorld& w, ColliderId other) {
    std::string out;
    for (const auto& e : w.TriggerEvents())
        if (e.other == other)
            out += e.phase == ContactPhase::Enter ? "E" : e.phase == ContactPhase::Stay ? "S" : "X";
    return out;
}

class ContactTest : public ::testing::Test {
  protected:
    void SetUp() override { Layers::Reset(); }
    void TearDown() override { Layers::Reset(); }
    PhysicsWorld world{WorldDef{glm::vec3(0.0f), 10}};
};

TEST_F(ContactTest, TriggerEnterStayExitAcrossSteps) {
    ColliderId zone = StaticBox(world, {0, 0, 0}, glm::vec3(1.0f), 0, true);
    ColliderId ball;
    BodyId body = DynamicSphere(world, {-3, 0, 0}, 0.5f, 0, BodyType::Dynamic, &ball);
    world.SetLinearVelocity(body, {5, 0, 0});  // 0.1 per step: in at x=-1.5, out after x=1.5
    std::string seen;
    for (int i = 0; i < 80; ++i) {
        world.Step(0.02);
        std::string step = Phases(world, ball);
        ASSERT_LE(step.size(), 1u) << "one event per pair and step";
        seen += step.empty() ? "." : step;
        for (const auto& e : world.TriggerEvents()) EXPECT_EQ(e.trigger, zone);
    }
    auto firstEnter = seen.find('E');
    ASSERT_NE(firstEnter, std::string::npos);
    EXPECT_EQ(seen.find_first_not_of('.'), firstEnter);
    auto exit = seen.find('X');
    ASSERT_NE(exit, std::string::npos);
    EXPECT_EQ(seen.substr(firstEnter + 1, exit - firstEnter - 1), std::string(exit - firstEnter - 1, 'S'));
    EXPECT_EQ(seen.find_last_not_of('.'), exit);
    EXPECT_NEAR(static_cast<double>(exit - firstEnter), 30.0, 2.0);  // 3 units at 0.1 per step
}

TEST_F(ContactTest, EnablingAColliderInsideATriggerEntersAgain) {
    ColliderId zone = StaticBox(world, {0, 0, 0}, glm::vec3(2.0f), 0, true);
    ColliderId ball;
    DynamicSphere(world, {0, 0, 0}, 0.5f, 0, BodyType::Dynamic, &ball);
    world.Step(0.02);
    EXPECT_EQ(Phases(world, ball), "E");
    world.Step(0.02);
    EXPECT_EQ(Phases(world, ball), "S");
    world.SetEnabled(ball, false);
    world.Step(0.02);
    EXPECT_EQ(Phases(world, ball), "X");
    world.Step(0.02);
    EXPECT_EQ(Phases(world, ball), "");
    world.SetEnabled(ball, true);
    world.Step(0.02);
    EXPECT_EQ(Phases(world, ball), "E");
    // Same for the trigger itself, and for destroying the one inside.
    world.SetEnabled(zone, false);
    world.SetEnabled(zone, true);
    world.Step(0.02);
    EXPECT_EQ(Phases(world, ball), "XE");
    world.DestroyCollider(ball);
    world.Step(0.02);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    EXPECT_EQ(world.TriggerEvents()[0].phase, ContactPhase::Exit);
}

TEST_F(ContactTest, LayersAndStaticSceneryDecideWhatATriggerSenses) {
    Layers::SetName(8, "Character");
    Layers::SetName(9, "Ghost");
    Layers::SetCollides(8, 9, false);
    StaticBox(world, {0, 0, 0}, glm::vec3(2.0f), 9, true);
    StaticBox(world, {0.5f, 0, 0}, glm::vec3(0.5f), 0);  // static scenery inside: never reported
    ColliderId character, other;
    DynamicSphere(world, {0, 0, 0}, 0.5f, 8, BodyType::Dynamic, &character);
    DynamicSphere(world, {0, 1, 0}, 0.5f, 0, BodyType::Kinematic, &other);
    world.Step(0.02);
    EXPECT_EQ(Phases(world, character), "");
    EXPECT_EQ(Phases(world, other), "E");
    EXPECT_EQ(world.TriggerEvents().size(), 1u);
    // Changing the matrix is seen at the next step.
    Layers::SetCollides(8, 9, true);
    world.Step(0.02);
    EXPECT_EQ(Phases(world, character), "E");
}

// A body's colliders each keep their own layer: a hitbox that ignores walls passes through one
// while the torso on the same body still stops there, and a trigger senses only what its layer meets.
TEST_F(ContactTest, EachColliderOfABodyMeetsOthersByItsOwnLayer) {
    constexpr int kTorso = 8, kHitbox = 9, kWalls = 10, kSensor = 11;
    Layers::SetCollides(kHitbox, kWalls, false);
    Layers::SetCollides(kHitbox, kSensor, false);
    for (bool wallOnABody : {false, true}) {  // a wall of scenery, or a kinematic body's collider
        SCOPED_TRACE(wallOnABody ? "kinematic wall" : "static wall");
        PhysicsWorld w{WorldDef{glm::vec3(0.0f), 10}};
        ColliderId wall;
        if (wallOnABody) {
            BodyDef kinematic;
            kinematic.type = BodyType::Kinematic;
            kinematic.pose.position = {3, 0, 0};
            ColliderDef box;
            box.shape = BoxShape{{0.5f, 2, 2}};
            box.layer = kWalls;
            wall = w.CreateCollider(w.CreateBody(kinematic), box);
        } else {
            wall = StaticBox(w, {3, 0, 0}, {0.5f, 2, 2}, kWalls);
        }
        ColliderId sensor = StaticBox(w, {0, 0, 0}, glm::vec3(2.0f), kSensor, true);
        BodyId body = w.CreateBody({});
        ColliderDef torso, hitbox;
        torso.shape = SphereShape{0.5f};
        torso.layer = kTorso;
        hitbox.shape = BoxShape{glm::vec3(0.3f)};
        hitbox.localPose.position = {1.5f, 0, 0};  // 0.35 s from the wall at 2 m/s; the torso 1 s
        hitbox.layer = kHitbox;
        ColliderId torsoId = w.CreateCollider(body, torso);
        w.CreateCollider(body, hitbox);
        w.SetLinearVelocity(body, {2, 0, 0});

        w.Step(0.02);
        ASSERT_EQ(w.TriggerEvents().size(), 1u);
        EXPECT_EQ(w.TriggerEvents()[0].trigger, sensor);
        EXPECT_EQ(w.TriggerEvents()[0].other, torsoId);
        std::vector<ColliderId> hit;
        for (int i = 0; i < 75 && hit.empty(); ++i) {
            w.Step(0.02);
            for (const auto& e : w.CollisionEvents())
                if (e.phase == ContactPhase::Enter) hit.push_back(e.a == wall ? e.b : e.a);
        }
        EXPECT_EQ(hit, std::vector<ColliderId>{torsoId});
        EXPECT_NEAR(w.GetPose(body).position.x, 2.0f, 0.1f);  // the torso at the wall's face
    }
}

TEST_F(ContactTest, CollisionEnterCarriesTheVelocityFromBeforeTheSolver) {
    PhysicsWorld falling;  // with gravity
    ColliderId ground = StaticBox(falling, {0, -0.5f, 0}, {10, 0.5f, 10});
    ColliderId ball;
    BodyId body = DynamicSphere(falling, {0, 0.6f, 0}, 0.5f, 0, BodyType::Dynamic, &ball);
    falling.SetLinearVelocity(body, {0, -6, 0});
    const CollisionEvent* enter = nullptr;
    for (int i = 0; i < 10 && !enter; ++i) {
        falling.Step(0.02);
        for (const auto& e : falling.CollisionEvents())
            if (e.phase == ContactPhase::Enter) enter = &e;
    }
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->a, std::min(ground, ball));
    EXPECT_EQ(enter->b, std::max(ground, ball));
    float sign = enter->a == ball ? 1.0f : -1.0f;  // velocity of a relative to b; normal from b towards a
    EXPECT_NEAR(enter->relativeVelocity.y * sign, -6.0f, 0.5f);
    ASSERT_TRUE(enter->Normal().has_value());
    EXPECT_NEAR(enter->Normal()->y * sign, 1.0f, 0.01f);
    EXPECT_GT(falling.LinearVelocity(body).y, -1.0f);  // the solver has stopped it since
    // It stays in contact while it rests, and leaves with an exit.
    falling.Step(0.02);
    ASSERT_FALSE(falling.CollisionEvents().empty());
    EXPECT_EQ(falling.CollisionEvents().back().phase, ContactPhase::Stay);
    falling.SetPose(body, Pose({0, 5, 0}));
    falling.Step(0.02);
    ASSERT_EQ(falling.CollisionEvents().size(), 1u);
    EXPECT_EQ(falling.CollisionEvents()[0].phase, ContactPhase::Exit);
    EXPECT_FALSE(falling.CollisionEvents()[0].Normal().has_value());
}

}  // namespace
