// Every packaged leg kind through the character's questions: how long a kick takes, where the
// character stops, whether something is in reach, a second tap during a kick, and the slow
// motion of a hit through its trigger undone when the leg goes mid-way.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/legs/foot_character_leg.h"
#include "game/gameplay/character/legs/slow_motion.h"
#include "legs_fixture.h"

namespace {

using rumpus::gameplay::character::CharacterLeg;
using rumpus::gameplay::character::FootCharacterLeg;
using rumpus::gameplay::character::HitTrigger;

// Runs each leg kind in the table through one script of questions about time, reach, targets and
// repeated kicks, then checks two situations apart: a leg raised to hip height, and a leg
// destroyed while its hit has slowed time. Legs, enemies and the factory share one scene within a
// test, so a pass destroys its objects, empties targets_->all and runs a frame before the next leg
// is built. SCOPED_TRACE names the leg in a failure.
struct LegCase {
    const char* id;
    float kickTime;      // of the leg model's clips as authored
    float kickDistance;  // 0: 70 % of the foot's measured reach
    // Whether a kick raises OnKick within the two frames the test waits. The count must be exactly
    // 1 or 0, so the refused second tap may not add to it.
    bool raisesOnKick;
};

const LegCase kLegs[] = {
    {"default", 0.45f, 0.0f, true},         {"leg_sneaker", 0.45f, 0.0f, true},
    {"leg_blade", 0.45f, 0.0f, true},       {"leg_frost", 0.45f, 0.0f, true},
    {"leg_lightning", 0.45f, 1.5f, false},  {"leg_gun", 0.05f, 1.5f, false},
    {"leg_annihilator", 0.2f, 1.5f, false},
};

class LegTableTest : public testing_support::LegTest {};

TEST_F(LegTableTest, EachLegAnswersTheCharactersQuestions) {
    for (const auto& c : kLegs) {
        SCOPED_TRACE(c.id);
        auto& factory = MakeFactory();
        auto& leg = PackagedLeg(c.id);
        EXPECT_NEAR(leg.KickTime(), c.kickTime, 1e-4f);
        // The cast runs for every row, but its result matters only where the table gives 0. A
        // measured reach of 1.0 would then have to give a kick distance of 0.7.
        if (auto* foot = dynamic_cast<FootCharacterLeg*>(&leg); c.kickDistance == 0.0f) {
            ASSERT_NE(foot, nullptr);
            // Without this floor a reach measured as 0 would satisfy the next check, as 0.7 times
            // 0 is 0 as well.
            EXPECT_GT(foot->MeasuredKickDistance(), 0.5f);
            EXPECT_NEAR(leg.KickDistance(), foot->MeasuredKickDistance() * 0.7f, 1e-4f);
        } else {
            EXPECT_EQ(leg.KickDistance(), c.kickDistance);
        }

        EXPECT_FALSE(leg.HasTarget()) << "nobody there";
        auto& far = MakeEnemy({0, 1, 40});
        Frames(1);
        EXPECT_FALSE(leg.HasTarget()) << "out of reach";
        // The far enemy stays in the list, so the leg has to find the near one behind it in the
        // order of targets.
        auto& near = MakeEnemy({0, 1, 0.8f});
        Frames(1);
        EXPECT_TRUE(leg.HasTarget()) << "right in front";

        int kicks = 0;
        auto counting = leg.OnKick.AddListener([&] { ++kicks; });
        ASSERT_TRUE(leg.CanKick());
        leg.Kick();
        EXPECT_FALSE(leg.CanKick());
        // Two frames are about 0.033 s, less than the shortest kick in the table (0.05 s), so the
        // second tap lands inside the first kick for every row.
        Frames(2);
        leg.Kick();  // refused
        EXPECT_FALSE(leg.CanKick()) << "still in its first kick";
        EXPECT_EQ(kicks, c.raisesOnKick ? 1 : 0);
        EXPECT_TRUE(UntilReady(leg)) << "ready again after the kick";
        EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);

        for (auto* o :
             {&leg.GetGameObject(), &far.GetGameObject(), &near.GetGameObject(), &factory.GetGameObject()})
            engine::GameObject::Destroy(*o);
        targets_->all.clear();
        Frames(1);
    }
}

TEST_F(LegTableTest, ALegHungAtTheHipSeesAStandingEnemyInFront) {
    // The character's leg socket sits at its hip; an enemy's body is a capsule 1.8 tall.
    model_->SetPosition({0, 0.95f, 0});
    for (const char* id : {"default", "leg_blade", "leg_annihilator"}) {
        SCOPED_TRACE(id);
        auto& leg = PackagedLeg(id);
        // Made without the fixture's box, which is 4 units tall and could be met at heights where
        // a standing body is not.
        auto& enemy = MakeEnemy({0, 0, 0.8f}, 1, false);
        auto& body = enemy.GetGameObject().AddComponent<engine::physics::CapsuleCollider>();
        body.SetRadius(0.35f);
        body.SetHeight(1.8f);
        // Half the height, so the capsule stands on y = 0 and reaches 1.8, with the hip at 0.95
        // close to its middle.
        body.SetCenter({0, 0.9f, 0});
        Frames(1);
        EXPECT_TRUE(leg.HasTarget());
        for (auto* o : {&leg.GetGameObject(), &enemy.GetGameObject()}) engine::GameObject::Destroy(*o);
        targets_->all.clear();
        Frames(1);
    }
}

TEST_F(LegTableTest, ALegWithATriggerDestroyedWhileTimeIsSlowStillRestoresIt) {
    // A multiplier of 0.2, no delay and 0.5 s of duration: with no delay the slowdown is already
    // there after three frames.
    injector_.GetInstance<rumpus::wiring::RumpusConfig>()->Slowmo = {0.2f, 0.0f, 0.5f};
    for (const char* id : {"default", "leg_blade", "leg_lightning"}) {
        SCOPED_TRACE(id);
        auto& leg = PackagedLeg(id);
        auto& enemy = MakeEnemy({0, 1, 0.8f});
        auto* trigger = leg.GetComponentInChildren<HitTrigger>();
        ASSERT_NE(trigger, nullptr);
        // Raised by hand instead of by a kick, so the test does not depend on when a clip or a
        // strike would reach the enemy.
        trigger->OnHit.Dispatch({&enemy});
        Frames(3);
        ASSERT_NEAR(engine::Time::TimeScale(), 0.2, 1e-6) << "the hit through the trigger slowed time";
        engine::GameObject::Destroy(leg.GetGameObject());
        // Forty frames are about 0.67 s of real time, longer than the whole 0.5 s slowdown.
        Frames(40);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0);
        EXPECT_EQ(engine::Time::FixedDeltaTime(), rumpus::gameplay::character::kNormalPhysicsStep);
        engine::GameObject::Destroy(enemy.GetGameObject());
        targets_->all.clear();
        Frames(1);
    }
}

}  // namespace
