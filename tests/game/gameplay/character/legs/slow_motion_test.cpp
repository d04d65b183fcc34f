// The slow motion of a landed kick: only for entities, clamped, and always undone.
#include "game/gameplay/character/legs/slow_motion.h"

#include <gtest/gtest.h>

#include "../movement/character_fixture.h"
#include "game/gameplay/character/hits/pushable.h"

namespace {

using rumpus::gameplay::character::Entity;
using rumpus::gameplay::character::IHittable;
using rumpus::gameplay::character::kNormalPhysicsStep;

// Hands lists of hittables to the OnHit that CountingLeg inherits, lets real time pass in frames,
// and reads the time scale and physics step back from engine::Time. Both values are global to the
// engine, so SetUp and TearDown put them in order around each test. The waits are chosen against
// the delay and duration in the shared config.
class SlowMotionTest : public testing_support::CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        // Has to follow the base SetUp, which sets a step of its own and would overwrite this one.
        engine::Time::SetFixedDeltaTime(kNormalPhysicsStep);
        config_ = injector_.GetInstance<rumpus::configs::RumpusConfig>();
        config_->Slowmo = {0.2f, 0.1f, 0.5f};
        auto& o = engine::GameObject::Create("Leg");
        leg_ = &o.AddComponent<testing_support::CountingLeg>();
        injector_.InjectInto(*leg_);
        auto& victim = engine::GameObject::Create("Victim");
        entity_ = &victim.AddComponent<Entity>();
        // A hittable that is not an Entity, the counterexample for the rule that only entities
        // slow time.
        crate_ = &engine::GameObject::Create("Crate").AddComponent<rumpus::gameplay::character::Pushable>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0);
        CharacterTest::TearDown();
    }
    // Runs frames for about that many seconds of real (unscaled) time.
    void RealSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The same singleton the leg is injected from, so a test can change Slowmo between hits
    // without building a new leg.
    std::shared_ptr<rumpus::configs::RumpusConfig> config_;
    Entity* entity_ = nullptr;
    IHittable* crate_ = nullptr;
};

TEST_F(SlowMotionTest, AnEntityHitSlowsTimeAfterTheDelayForTheDurationThenRestoresIt) {
    // The crate comes first, so looking only at the first thing hit would miss the entity.
    leg_->OnHit({crate_, entity_});
    RealSeconds(0.05);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0) << "still in the delay";
    RealSeconds(0.1);
    EXPECT_NEAR(engine::Time::TimeScale(), 0.2, 1e-6);
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), 0.2 * kNormalPhysicsStep, 1e-8);
    // By now 0.15 s have passed; 0.6 s more makes 0.75 s, beyond the end of the slowdown at 0.1 +
    // 0.5 = 0.6 s.
    RealSeconds(0.6);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), kNormalPhysicsStep);
}

TEST_F(SlowMotionTest, AHitOnlyOnThingsThatAreNotEntitiesChangesNothing) {
    leg_->OnHit({crate_});
    // At 0.3 s a slowdown would be past its 0.1 s delay and not yet over, so a wrong one would
    // show here.
    RealSeconds(0.3);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
}

TEST_F(SlowMotionTest, TheMultiplierIsClampedSoThePhysicsStepNeverReachesZero) {
    struct Case {
        float multiplier;
        double scale;
    };
    // The limits are 0.01 and 1: zero, negative and tiny multipliers rise to 0.01, 0.5 passes
    // unchanged and 4 drops to 1, so a hit never speeds time up.
    const Case cases[] = {{0.0f, 0.01}, {-3.0f, 0.01}, {0.005f, 0.01}, {0.5f, 0.5}, {4.0f, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        config_->Slowmo = {c.multiplier, 0.0f, 0.5f};
        leg_->OnHit({entity_});
        RealSeconds(0.1);
        EXPECT_NEAR(engine::Time::TimeScale(), c.scale, 1e-6);
        EXPECT_NEAR(engine::Time::FixedDeltaTime(), c.scale * kNormalPhysicsStep, 1e-9);
        RealSeconds(0.6);
        // Stops the test on failure, because the next row assumes it starts from normal time.
        ASSERT_EQ(engine::Time::TimeScale(), 1.0);
    }
}

TEST_F(SlowMotionTest, ALegDestroyedWhileSlowedStillRestoresNormalTime) {
    leg_->OnHit({entity_});
    RealSeconds(0.2);
    ASSERT_NEAR(engine::Time::TimeScale(), 0.2, 1e-6);
    // At 0.2 s the slowdown has some 0.4 s left to run; the 0.6 s wait covers that remainder.
    engine::GameObject::Destroy(leg_->GetGameObject());
    RealSeconds(0.6);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), kNormalPhysicsStep);
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
