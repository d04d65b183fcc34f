/*
 * Throws a gun through a small range of glass and wall and checks where it ends, whom it hurts and
 * how a kick turns it round. Each throwable is built from JSON together with a Repelable on the
 * same object, and its flight runs on the engine's routines as frames are stepped. The end of a
 * flight is seen through the effect it spawns: a static counter tells how many were made, and the
 * effect's position tells where the gun stopped. A frame is 1/64 s, so the speed of 64 moves the
 * gun one unit per frame and the distances below can be read as frames.
 */
#include "game/gameplay/character/hands/throwable.h"

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "game/gameplay/character/hands/register_components.h"
#include "game/gameplay/character/hands/repelable.h"
#include "game/gameplay/character/weapons/weapons_fixture.h"

namespace {

using rumpus::gameplay::character::DamageType;
using rumpus::gameplay::character::HitInfo;
using rumpus::gameplay::hands::Repelable;
using rumpus::gameplay::hands::Throwable;

// Counts the end effects made.
struct BurstCounter : engine::Component {
    // Static because the effects are made from a template, out of the test's reach. It outlives
    // each test, so it is set back to 0 before every count.
    static inline int made = 0;
    void Awake() override { ++made; }
};

class ThrowableTest : public testing_support::WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        rumpus::gameplay::hands::RegisterHandsComponents();
        engine::Registry::Register<BurstCounter>("BurstCounter");
        WriteJson("Fx/Burst.json", {{"name", "Burst"}, {"components", {{{"type", "BurstCounter"}}}}});
        BurstCounter::made = 0;
    }
    // Thrown from the origin along +Z at one unit per frame, hurting glass and walls.
    Throwable& MakeThrowable(float distance, const char* stopLayer) {
        nlohmann::json fields = {{"type", "Throwable"},       {"throwSpeed", 1.0 / kFrame},
                                 {"throwDistance", distance}, {"hitMask", {"Glass", "Wall"}},
                                 {"fx", "Fx/Burst"},          {"damage", 2}};
        // With a null stopLayer the field is left out altogether, which is the case where the
        // first hit ends the flight.
        if (stopLayer) fields["stopMask"] = {stopLayer};
        const nlohmann::json doc = {
            {"name", "Gun"}, {"components", {fields, {{"type", "Repelable"}, {"speedMultiplier", 2}}}}};
        auto roots = engine::TemplateLoader::Build(doc, nullptr, nullptr, "test throwable");
        return *roots.front()->GetComponent<Throwable>();
    }
};

TEST_F(ThrowableTest, StopsAtItsFirstHitOrAStopSurfaceOrItsDistanceWithOneEffect) {
    struct Case {
        const char* name;
        const char* stopLayer;
        float distance, speed;
        size_t targetHits;  // at least
        float endFrom, endTo;
    };
    // The glass stands at z = 2 and the wall at z = 4. A distance of 2 is used up after two
    // frames, just as the gun reaches the glass, so two reasons to stop meet in one frame and must
    // still give one effect. At speed 0 the distance could not be covered at all, so the throw has
    // to end where it began.
    const Case cases[] = {
        {"no stop mask: the first hit stops it", nullptr, 10, 64, 1, 0.5f, 1.5f},
        {"through the target to the wall", "Wall", 10, 64, 1, 2.0f, 4.0f},
        {"a hit and the full distance in one frame", "Wall", 2, 64, 1, 2.0f, 2.0f},
        {"no speed: over at once", "Wall", 10, 0, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BurstCounter::made = 0;
        auto& target = Wall(2.0f, kGlassLayer);
        auto& wall = Wall(4.0f, kWallLayer);
        Throwable& t = MakeThrowable(c.distance, c.stopLayer);
        // Replaces the speed from the JSON before the throw starts.
        t.throwSpeed = c.speed;
        engine::Ref<engine::GameObject> object = &t.GetGameObject();
        t.Throw({0, 0, 1}, engine_->Routines());
        // More than enough: at one unit per frame the wall is reached within four.
        Frames(10);
        EXPECT_FALSE(object) << "destroyed where it stopped";
        EXPECT_EQ(BurstCounter::made, 1);
        EXPECT_GE(target.hits.size(), c.targetHits);
        if (c.targetHits) {
            EXPECT_EQ(target.hits.front().damage, 2);
        }
        auto* burst = engine::GameObject::Find("Burst");
        ASSERT_NE(burst, nullptr);
        const float z = burst->GetTransform().Position().z;
        EXPECT_GE(z, c.endFrom - 1e-4f);
        EXPECT_LE(z, c.endTo + 1e-4f);
        // The effect must go too, or Find("Burst") in the next case could return this one.
        for (auto* o : {&target.GetGameObject(), &wall.GetGameObject(), burst})
            engine::GameObject::Destroy(*o);
        Frames(1);
    }
}

// The multiplier scales the speed of 64: with 2 the gun flies back at 128, with 0 it has no speed
// left and ends on the spot. A bullet does not count as a repel.
TEST_F(ThrowableTest, AKickSendsItBackOnceAndAStillRepelStopsIt) {
    HitInfo kick;
    kick.damageType = DamageType::Kick;
    for (float multiplier : {2.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "speed multiplier " << multiplier);
        BurstCounter::made = 0;
        Throwable& t = MakeThrowable(10, "Wall");
        auto& repel = *t.GetGameObject().GetComponent<Repelable>();
        repel.speedMultiplier = multiplier;
        t.Throw({0, 0, 1}, engine_->Routines());
        Frames(2);
        HitInfo bullet = kick;
        bullet.damageType = DamageType::Bullet;
        EXPECT_FALSE(repel.CanTakeHit(bullet));
        ASSERT_TRUE(repel.CanTakeHit(kick));
        repel.TakeHit(kick);
        EXPECT_TRUE(repel.IsRepeled());
        EXPECT_FLOAT_EQ(t.throwSpeed, 64.0f * multiplier);
        // The stop and its effect come within TakeHit itself, before another frame runs.
        if (multiplier == 0.0f) {
            EXPECT_TRUE(t.Stopped());
            EXPECT_EQ(BurstCounter::made, 1);
            Frames(1);
            continue;
        }
        // Straight back along -Z with a slight lift.
        const glm::vec3 back = glm::normalize(glm::vec3(0, 0.1f, -1));
        EXPECT_NEAR(glm::distance(t.Direction(), back), 0.0f, 1e-5f);
        // A repel that counted twice would double the speed to 256 and turn the gun round again.
        repel.TakeHit(kick);  // a second kick does nothing
        EXPECT_FLOAT_EQ(t.throwSpeed, 128.0f);
        EXPECT_NEAR(glm::distance(t.Direction(), back), 0.0f, 1e-5f);
        engine::GameObject::Destroy(t.GetGameObject());
        Frames(1);
    }
}

TEST_F(ThrowableTest, AThrowWithoutADirectionGoesAlongItsHorizontalHeading) {
    Throwable& t = MakeThrowable(10, "Wall");
    // Facing +X and pitched down: the heading is all that is left to go by.
    t.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
    // Pitched by 30 degrees and then turned by 90, forward becomes about (0.87, -0.5, 0). Dropping
    // the height and normalizing leaves (1, 0, 0).
    t.Throw(glm::vec3(0.0f), engine_->Routines());
    EXPECT_NEAR(glm::distance(t.Direction(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // Three frames cover about three units, so asking for more than one leaves room for the frame
    // in which the flight starts.
    Frames(3);
    EXPECT_GT(t.GetTransform().Position().x, 1.0f);
    engine::GameObject::Destroy(t.GetGameObject());
    Frames(1);
}

}  // namespace
