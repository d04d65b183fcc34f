/*
 * Runs physics through game objects: components are added in a scene, Frames advances the engine,
 * and results are read from transforms, rigidbodies, queries and listener callbacks. Recorder and
 * EndsLog turn callbacks into strings, so that whole sequences can be compared. The engine must
 * exist before the PhysicsSystem, which is built on a reference to it, and gravity is zero unless
 * a test turns it on. Sixty frames make one second while a physics step normally lasts 0.02 s, so
 * a frame can pass without a step, and three frames hold at least two.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/physics/components/collision_listener.h"
#include "engine/physics/components/joint_components.h"
#include "engine/physics/components/physics_queries.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using namespace engine::physics;

// Writes "Kind:other" for every callback it gets.
struct Recorder : Component, ICollisionListener {
    std::vector<std::string> seen;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& o) override { seen.push_back("Enter:" + o.GetGameObject().Name()); }
    void OnTriggerStay(Collider& o) override { seen.push_back("Stay:" + o.GetGameObject().Name()); }
    void OnTriggerExit(Collider& o) override { seen.push_back("Exit:" + o.GetGameObject().Name()); }
    void OnCollisionEnter(const Collision& c) override {
        seen.push_back("Hit:" + c.collider->GetGameObject().Name());
        // The event is copied, so its velocities and normals can be checked after the callback has
        // returned.
        collisions.push_back(c);
    }
    // Collapses runs of stays, so sequences read "Enter Stay Exit".
    std::vector<std::string> Compact() const {
        std::vector<std::string> out;
        // Only neighbouring repeats are merged: Enter, Stay, Stay, Exit becomes Enter, Stay, Exit,
        // while a second visit later on still shows as a new Enter. The number of stays depends on
        // the step count and is left out of the comparison.
        for (const auto& s : seen)
            if (out.empty() || out.back() != s) out.push_back(s);
        return out;
    }
};

// Writes "<its object>:<kind>:<other>" for every end of a pair into a log that outlives it.
struct EndsLog : Component, ICollisionListener {
    // Must be set right after the component is added and before any pair can end, because Write
    // follows it without a check. The list belongs to the test.
    std::vector<std::string>* log = nullptr;
    void Write(const char* kind, const Collider& other) {
        log->push_back(GetGameObject().Name() + ":" + kind + ":" + other.GetGameObject().Name());
    }
    void OnTriggerExit(Collider& o) override { Write("Exit", o); }
    // The collider in the event is the other side's, so both kinds of ending are written from this
    // object's point of view.
    void OnCollisionExit(const Collision& c) override { Write("Left", *c.collider); }
};

// Moves its object once, in Update (between the physics step and the drawing of the frame).
struct MoveInUpdate : Component {
    std::optional<glm::vec3> to;
    void Update() override {
        if (to) GetTransform().SetPosition(*to);
        // Clearing the target makes the move happen once; otherwise the object would be put back
        // there in every frame.
        to.reset();
    }
};

class PhysicsComponentsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the next lines use engine_, both for the scene and
        // for the PhysicsSystem.
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        physics = std::make_unique<PhysicsSystem>(*engine_, WorldDef{glm::vec3(0.0f), 10});
        RegisterComponents();
    }
    void TearDown() override {
        // The system goes before the engine it was built on. When a test has already released it,
        // this does nothing.
        physics.reset();
        EngineTest::TearDown();
    }
    // Builds an object without a Rigidbody, so its collider is static scenery or a static trigger.
    // The size is the full edge length, unlike the half extents that BoxShape takes: a height of 1
    // centred at y = -0.5 has its top at y = 0.
    GameObject& Box(const char* name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        auto& o = GameObject::Create(name);
        o.GetTransform().SetPosition(at);
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        return o;
    }
    GameObject& Ball(const char* name, glm::vec3 at, float radius = 0.5f) {
        auto& o = GameObject::Create(name);
        o.GetTransform().SetPosition(at);
        // The body is added before the collider here; the test on destroying one side of a pair
        // also covers the reverse order.
        o.AddComponent<Rigidbody>();
        o.AddComponent<SphereCollider>().SetRadius(radius);
        return o;
    }
    std::unique_ptr<PhysicsSystem> physics;
};

TEST_F(PhysicsComponentsTest, ABodyFallsAndRestsOnTheFloorThroughItsTransform) {
    physics->World().SetGravity({0, -9.81f, 0});
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& ball = Ball("Ball", {0, 3, 0});
    Frames(240);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(ball.GetComponent<Rigidbody>()->Velocity()), 0.05f);
}

TEST_F(PhysicsComponentsTest, TriggerCallbacksReachListenersOnBothObjectsInOrder) {
    auto& zone = Box("Zone", {0, 0, 0}, glm::vec3(2), true);
    auto& zoneListener = zone.AddComponent<Recorder>();
    auto& ball = Ball("Ball", {-3, 0, 0});
    auto& ballListener = ball.AddComponent<Recorder>();
    // The zone reaches from x = -1 to 1 and the ball has radius 0.5, so at 6 units per second they
    // overlap from x = -1.5 to 1.5, between 0.25 s and 0.75 s. The 90 frames last 1.5 s and cover
    // the whole passage.
    ball.GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    Frames(90);
    EXPECT_EQ(zoneListener.Compact(), (std::vector<std::string>{"Enter:Ball", "Stay:Ball", "Exit:Ball"}));
    EXPECT_EQ(ballListener.Compact(), (std::vector<std::string>{"Enter:Zone", "Stay:Zone", "Exit:Zone"}));
}

TEST_F(PhysicsComponentsTest, ReenablingAColliderInsideATriggerEntersAgain) {
    auto& zone = Box("Zone", {0, 0, 0}, glm::vec3(4), true);
    auto& listener = zone.AddComponent<Recorder>();
    auto& door = Ball("Door", {0, 0, 0});
    door.GetComponent<Rigidbody>()->SetKinematic(true);
    // Three frames last 0.05 s and so hold at least two steps, enough for an Enter followed by a
    // Stay.
    Frames(3);
    auto* collider = door.GetComponent<SphereCollider>();
    collider->SetEnabled(false);
    Frames(3);
    collider->SetEnabled(true);
    Frames(3);
    // Deactivating the whole object must end and restart the pair just as switching off its
    // collider does. The expected list has no last Exit because the door is still inside when the
    // test ends.
    door.SetActive(false);
    Frames(3);
    door.SetActive(true);
    Frames(3);
    EXPECT_EQ(listener.Compact(),
              (std::vector<std::string>{"Enter:Door", "Stay:Door", "Exit:Door", "Enter:Door", "Stay:Door",
                                        "Exit:Door", "Enter:Door", "Stay:Door"}));
}

// Destroying one side of a pair ends it for the other side at once, as disabling would at the next
// step; the destroyed side's own listeners hear it only when they are not being destroyed too.
TEST_F(PhysicsComponentsTest, DestroyingOneSideOfAPairEndsItForTheOther) {
    // Names what is destroyed: a whole object, or just one component of the ball, which leaves the
    // ball alive to hear the endings itself.
    enum class Gone { Ball, BallCollider, BallBody, Zone, Floor };
    struct Case {
        const char* name;
        Gone gone;
        // Covers both orders of adding components, since the pairs must end alike whether the
        // collider was there before its body or joined it later.
        bool colliderBeforeBody;
        std::vector<std::string> ends;
    };
    const std::vector<Case> cases = {
        {"ball object", Gone::Ball, false, {"Zone:Exit:Ball", "Floor:Left:Ball"}},
        {"ball object, collider added first", Gone::Ball, true, {"Zone:Exit:Ball", "Floor:Left:Ball"}},
        {"ball collider",
         Gone::BallCollider,
         false,
         {"Zone:Exit:Ball", "Ball:Exit:Zone", "Floor:Left:Ball", "Ball:Left:Floor"}},
        {"ball body (its collider stays, as scenery)",
         Gone::BallBody,
         false,
         {"Zone:Exit:Ball", "Ball:Exit:Zone", "Floor:Left:Ball", "Ball:Left:Floor"}},
        {"trigger object", Gone::Zone, false, {"Ball:Exit:Zone"}},
        {"floor object", Gone::Floor, false, {"Ball:Left:Floor"}},
    };
    // The floor overlaps the zone as well, but neither has a body and no case expects an event
    // between those two.
    physics->World().SetGravity({0, -9.81f, 0});  // the ball rests on the floor, inside the zone
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ends;
        auto& zone = Box("Zone", {0, 0, 0}, glm::vec3(4), true);
        auto& floor = Box("Floor", {0, -1, 0}, {4, 1, 4});
        auto& ball = GameObject::Create("Ball");
        if (c.colliderBeforeBody) ball.AddComponent<SphereCollider>();
        ball.AddComponent<Rigidbody>();
        if (!c.colliderBeforeBody) ball.AddComponent<SphereCollider>();
        // The ids are taken while all three objects live. After the destruction a reference may be
        // dangling, whereas an id can still be looked up.
        const ObjectId ids[] = {zone.Id(), floor.Id(), ball.Id()};
        Frames(30);  // settled
        // The listeners are added only after settling, so contacts lost and regained while the
        // ball comes to rest do not enter the log.
        for (auto* o : {&zone, &floor, &ball}) o->AddComponent<EndsLog>().log = &ends;
        Frames(10);
        // Ten quiet frames show that the contacts are steady; without this, an ending caused by
        // jitter could pass for one caused by the destruction.
        ASSERT_TRUE(ends.empty()) << ends.front();
        switch (c.gone) {
            case Gone::Ball:
                GameObject::Destroy(ball);
                break;
            case Gone::BallCollider:
                GameObject::Destroy(*ball.GetComponent<SphereCollider>());
                break;
            case Gone::BallBody:
                // The collider remains but is now scenery, and scenery pairs with neither the
                // static zone nor the floor, so both pairs end and both sides hear it.
                GameObject::Destroy(*ball.GetComponent<Rigidbody>());
                break;
            case Gone::Zone:
                GameObject::Destroy(zone);
                break;
            case Gone::Floor:
                GameObject::Destroy(floor);
                break;
        }
        Frames(3);
        // The order in which listeners are called is not part of the check, so both lists are
        // sorted. Duplicates still count: an ending reported twice makes the lists differ.
        std::sort(ends.begin(), ends.end());
        auto expected = c.ends;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ends, expected);
        // Clean-up follows the comparison because destroying the survivors can add more endings.
        // It also has to finish inside this pass, while ends is alive, as the EndsLog components
        // point to it. Resolve gives null for the object that is already gone.
        for (ObjectId id : ids)
            if (auto* o = Object::Resolve(id)) GameObject::Destroy(*o);
        Frames(1);
    }
}

// The system's lists lose exactly the component that goes, whichever place it had.
TEST_F(PhysicsComponentsTest, BodiesLeaveInAnyOrderAndTheRestKeepMoving) {
    // The orders remove first from the front, the back and the middle, so an entry moved into a
    // freed place is also removed or checked later on.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}};
    for (const auto& order : orders) {
        std::vector<GameObject*> balls;
        for (int i = 0; i < 4; ++i) {
            // With centres 3 apart and a radius of 0.5 the balls do not touch, and without gravity
            // each keeps its speed along z.
            auto& ball = Ball("Ball", {static_cast<float>(i) * 3.0f, 0, 0});
            ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 1});
            balls.push_back(&ball);
        }
        for (int gone : order) {
            GameObject::Destroy(*balls[static_cast<size_t>(gone)]);
            // The object does not outlive the next frame, so its pointer is cleared before the
            // loop below can follow it.
            balls[static_cast<size_t>(gone)] = nullptr;
            Frames(1);
            for (auto* ball : balls) {
                if (!ball) continue;
                float before = ball->GetTransform().Position().z;
                // Two frames last about 0.033 s and so hold at least one step, which moves a ball
                // by 0.02 at speed 1. The margin of 0.01 is half of that.
                Frames(2);
                EXPECT_GT(ball->GetTransform().Position().z, before + 0.01f)
                    << "a body left the lists with another";
            }
        }
        EXPECT_EQ(physics->World().BodyCount(), 0u);
    }
}

TEST_F(PhysicsComponentsTest, CollisionEnterGivesTheImpactSpeedAndANormalTowardsTheListener) {
    auto& wall = Box("Wall", {3, 0, 0}, {1, 4, 4});
    auto& wallListener = wall.AddComponent<Recorder>();
    auto& ball = Ball("Ball", {0, 0, 0});
    auto& ballListener = ball.AddComponent<Recorder>();
    // The wall's near face is at x = 2.5 and the ball's front at 0.5, so contact comes after 2
    // units, or 0.25 s, well within the 30 frames.
    ball.GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
    Frames(30);
    ASSERT_EQ(ballListener.collisions.size(), 1u);
    ASSERT_EQ(wallListener.collisions.size(), 1u);
    const auto& forBall = ballListener.collisions[0];
    // The velocity is the listener's own minus the other's: 8 - 0 for the ball and 0 - 8 for the
    // wall. It has to be the speed before the contact is solved, as the ball has been stopped
    // since.
    EXPECT_NEAR(forBall.relativeVelocity.x, 8.0f, 0.3f);
    ASSERT_TRUE(forBall.Normal().has_value());
    EXPECT_NEAR(forBall.Normal()->x, -1.0f, 0.01f);  // from the wall towards the ball
    // The event names the other side's body, which is null for the wall as static scenery.
    EXPECT_EQ(forBall.rigidbody, nullptr);
    const auto& forWall = wallListener.collisions[0];
    EXPECT_NEAR(forWall.relativeVelocity.x, -8.0f, 0.3f);
    EXPECT_NEAR(forWall.Normal()->x, 1.0f, 0.01f);
    EXPECT_EQ(forWall.rigidbody, ball.GetComponent<Rigidbody>());
}

TEST_F(PhysicsComponentsTest, WritingTheTransformTeleportsTheBody) {
    auto& ball = Ball("Ball", {0, 0, 0});
    auto* rb = ball.GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    Frames(5);
    ball.GetTransform().SetPosition({50, 10, 0});
    // The write to the transform is carried over to the body by the next frame; until then the
    // body may still have its old position.
    Frames(1);
    EXPECT_NEAR(rb->Position().x, 50.0f, 0.1f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-4f);  // a teleport keeps the velocity
    auto hit = Raycast({50, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody, rb);
}

TEST_F(PhysicsComponentsTest, AChildColliderMovesWithItsParentsBodyAndReportsIt) {
    auto& root = GameObject::Create("Enemy");
    auto& rb = root.AddComponent<Rigidbody>();
    auto& head = GameObject::Create("Head", &root.GetTransform());
    head.GetTransform().SetLocalPosition({0, 2, 0});
    head.SetLayer(5);
    auto& sphere = head.AddComponent<SphereCollider>();
    // The collider finds the body on its parent as soon as it is added, before any frame has run.
    EXPECT_EQ(sphere.AttachedRigidbody(), &rb);
    rb.SetVelocity({0, 0, 5});
    Frames(30);
    glm::vec3 headAt = head.GetTransform().Position();
    EXPECT_GT(headAt.z, 1.5f);
    // The ray is limited to the head's layer, which is the child object's own and not taken from
    // the root that holds the body. The same ray with another layer must find nothing.
    auto hit = Raycast(headAt + glm::vec3(0, 5, 0), {0, -1, 0}, kInfiniteDistance, LayerBit(5));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &sphere);
    EXPECT_EQ(hit->rigidbody, &rb);
    EXPECT_FALSE(
        Raycast(headAt + glm::vec3(0, 5, 0), {0, -1, 0}, kInfiniteDistance, LayerBit(6)).has_value());
    EXPECT_NEAR(sphere.ClosestPoint(headAt + glm::vec3(3, 0, 0)).x, headAt.x + 0.5f, 1e-3f);
}

TEST_F(PhysicsComponentsTest, SlowMotionShortensTheStep) {
    physics->World().SetGravity({0, -10, 0});
    auto& ball = Ball("Ball", {0, 100, 0});
    Time::SetTimeScale(0.1);
    // The step shrinks together with the time scale, so a second of real time still gives 50
    // steps: 0.1 s of game time divided by 0.002 s.
    Time::SetFixedDeltaTime(0.002);
    Frames(60);  // one real second: a tenth of a second of game time in 0.002 s steps
    // These settings are static and outlive the test, so they are put back by hand.
    Time::SetTimeScale(1.0);
    Time::SetFixedDeltaTime(0.02);
    float fell = 100.0f - ball.GetTransform().Position().y;
    // The expected fall is half of 10 times 0.1 squared, which is 0.05.
    EXPECT_NEAR(fell, 0.5f * 10.0f * 0.1f * 0.1f, 0.01f);
}

TEST_F(PhysicsComponentsTest, TemplatesReadTheirFields) {
    WriteJson("Props/Crate.json",
              {{"name", "Crate"},
               {"components",
                {{{"type", "Rigidbody"}, {"mass", 3.0}, {"freezeRotation", true}, {"isKinematic", true}},
                 {{"type", "BoxCollider"}, {"size", {2, 1, 1}}, {"center", {0, 0.5, 0}}},
                 {{"type", "CapsuleCollider"},
                  {"radius", 0.25},
                  {"height", 3},
                  {"direction", 0},
                  {"isTrigger", true}}}}});
    auto& crate = TemplateLoader::Instantiate("Props/Crate.json");
    auto* rb = crate.GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->Mass(), 3.0f);
    EXPECT_TRUE(rb->IsKinematic());
    // A single true in the template locks all three axes.
    EXPECT_EQ(rb->FreezeRotation(), (AxisLocks{true, true, true}));
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->Size(), glm::vec3(2, 1, 1));
    auto* capsule = crate.GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_EQ(capsule->Direction(), 0);
    auto bounds = crate.GetComponent<BoxCollider>()->WorldBounds();
    ASSERT_TRUE(bounds.has_value());
    // The box is 1 high and centred at 0.5 above the object, so its top is at 0.5 + 0.5 = 1. The
    // bounds are available although no frame has run.
    EXPECT_NEAR(bounds->max.y, 1.0f, 1e-5f);
}

TEST_F(PhysicsComponentsTest, AMeshOnABodyCollidesAsItsHull) {
    physics->World().SetGravity({0, -9.81f, 0});
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& piece = GameObject::Create("Piece");
    piece.GetTransform().SetPosition({0, 2, 0});
    piece.AddComponent<Rigidbody>();
    auto& mesh = piece.AddComponent<MeshCollider>();
    // A tetrahedron standing on its base, 1 high.
    mesh.SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}},
                 {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0});
    Frames(180);
    // The object's origin lies in the plane of the base, so standing on the floor's top at y = 0
    // means a position of about 0, not half the height.
    EXPECT_NEAR(piece.GetTransform().Position().y, 0.0f, 0.06f);
    // Replacing the mesh by its hull is logged once, not again for every step.
    EXPECT_EQ(log_->Count("convex hull"), 1);
}

TEST_F(PhysicsComponentsTest, TearingDownTheEngineFirstIsSafe) {
    Ball("Ball", {0, 0, 0});
    Box("Wall", {3, 0, 0}, glm::vec3(1));
    Frames(2);
    // Destroys the game objects while the system still lives, so their components must take their
    // bodies and colliders out of the world by themselves. TearDown runs afterwards and has to
    // cope with both pointers being empty.
    engine_.reset();
    EXPECT_EQ(physics->World().BodyCount(), 0u);
    EXPECT_EQ(physics->World().ColliderCount(), 0u);
    physics.reset();
}

// A collider switched off before the world has built it (as a ragdoll's bones are when their
// body starts animated) must not be built at all: queries would hit an invisible shape.
TEST_F(PhysicsComponentsTest, AColliderSwitchedOffBeforeItsFirstStepIsNeverHit) {
    for (const bool onBody : {false, true}) {
        auto& wall = onBody ? Ball("Wall", {3, 0, 0}) : Box("Wall", {3, 0, 0}, glm::vec3(1));
        if (onBody) wall.GetComponent<Rigidbody>()->SetKinematic(true);
        // Looked up by the base type, so the same line works for the box and for the sphere. It
        // must come before the first Frames call, because the case under test is a collider not
        // yet built.
        wall.GetComponent<Collider>()->SetEnabled(false);
        Frames(2);
        EXPECT_FALSE(Raycast({0, 0, 0}, {1, 0, 0}, 10.0f).has_value()) << (onBody ? "on a body" : "static");
        wall.GetComponent<Collider>()->SetEnabled(true);
        Frames(1);
        EXPECT_TRUE(Raycast({0, 0, 0}, {1, 0, 0}, 10.0f).has_value()) << (onBody ? "on a body" : "static");
        GameObject::Destroy(wall);
        Frames(1);
    }
}

TEST_F(PhysicsComponentsTest, PushesWithoutABodyOrWithABadMassAreRefusedWithAWarning) {
    auto& ball = Ball("Ball", {0, 0, 0});
    auto* rb = ball.GetComponent<Rigidbody>();
    rb->SetMass(0.0f);
    EXPECT_EQ(rb->Mass(), 1.0f);
    rb->SetEnabled(false);
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    // One warning is for the zero mass and one for the push while the body was switched off.
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2);
    rb->SetEnabled(true);
    rb->AddForce({0, 0, 0}, ForceMode::Impulse);
    // The refused impulse was not kept for later: a zero push after re-enabling leaves the body at
    // rest.
    EXPECT_EQ(rb->Velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsComponentsTest, InterpolatedBodiesAreDrawnBetweenSteps) {
    auto& smooth = Ball("Smooth", {0, 0, 0});
    auto* rb = smooth.GetComponent<Rigidbody>();
    rb->SetInterpolate(true);
    rb->SetVelocity({3, 0, 0});
    int between = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        float drawn = smooth.GetTransform().Position().x, simulated = rb->Position().x;
        EXPECT_LE(drawn, simulated + 1e-5f);
        EXPECT_GE(drawn, simulated - 3.0f * 0.02f - 1e-5f);  // at most one step behind
        // Counts the frames drawn visibly behind the simulation. At least one is required, since a
        // transform that merely copied the simulated position would meet both bounds above.
        if (drawn < simulated - 1e-4f) ++between;
    }
    EXPECT_GT(between, 0);
    // The drawn pose is not taken for a teleport, but a move by game code during the frame is.
    EXPECT_NEAR(rb->Velocity().x, 3.0f, 1e-4f);
    smooth.AddComponent<MoveInUpdate>().to = glm::vec3(0, 40, 0);
    Frames(3);
    // The move is made after the step, so it must be recognised as the game's own and reach the
    // body; otherwise the next drawn pose would overwrite it.
    EXPECT_NEAR(rb->Position().y, 40.0f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, ABodyUnderAnotherBodyKeepsItsOwnMotion) {
    // The child's body comes first, so only the hierarchy can tell which to place first.
    auto& pelvis = GameObject::Create("Pelvis");
    auto& thigh = GameObject::Create("Thigh", &pelvis.GetTransform());
    thigh.GetTransform().SetLocalPosition({0, -1, 0});
    auto& thighBody = thigh.AddComponent<Rigidbody>();
    // The radius of 0.3 and the default 0.5 add up to 0.8, less than the distance of 1, so the
    // spheres do not push each other.
    thigh.AddComponent<SphereCollider>().SetRadius(0.3f);
    pelvis.AddComponent<Rigidbody>().SetVelocity({2, 0, 0});
    pelvis.AddComponent<SphereCollider>();
    thighBody.SetVelocity({0, 0, 2});
    Frames(60);
    glm::vec3 p = pelvis.GetTransform().Position(), t = thigh.GetTransform().Position();
    EXPECT_NEAR(p.x, 2.0f, 0.05f);
    EXPECT_NEAR(t.y, -1.0f, 0.05f);
    // The parent has moved 2 along x, yet the child's world position must not follow. Placing the
    // child before its parent would add the parent's latest movement to it.
    EXPECT_NEAR(t.x, 0.0f, 0.05f);
    EXPECT_NEAR(t.z, 2.0f, 0.05f);
    EXPECT_NEAR(glm::length(thighBody.Position() - t), 0.0f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, ConeTwistJointComponentsHoldABoneToItsParent) {
    physics->World().SetGravity({0, -9.81f, 0});
    auto& pelvis = Ball("Pelvis", {0, 5, 0}, 0.2f);
    pelvis.GetComponent<Rigidbody>()->SetKinematic(true);
    auto& leg = Ball("Leg", {0.2f, 4, 0}, 0.2f);
    auto& joint = leg.AddComponent<ConeTwistJoint>();
    // The anchor is in the leg's own space: one unit above (0.2, 4, 0) is (0.2, 5, 0), beside the
    // pelvis centre and not on it. As the pelvis is kinematic and stays put, the check below can
    // use that fixed point and expect the leg to keep a distance of 1.
    joint.SetAnchor({0, 1, 0});
    joint.SetTwistAxis({0, -1, 0});
    joint.SetConnectedBody(&pelvis);
    Frames(120);
    EXPECT_TRUE(joint.PhysicsId());
    EXPECT_NEAR(glm::length(leg.GetTransform().Position() - glm::vec3(0.2f, 5, 0)), 1.0f, 0.05f);
}

}  // namespace
