/*
 * Fires ranged weapons frame by frame and checks how many bullets leave, where they point and when
 * an attack counts as over. A test makes a bullet factory first, then a weapon from JSON fields,
 * attacks, and reads either the weapon's own state or the bullets in flight. Tests that loop over
 * cases destroy both weapon and factory and run one more frame, so that no case sees the bullets
 * of the one before.
 */
#include "game/gameplay/character/weapons/ranged_weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math_util.h"
#include "weapons_fixture.h"

namespace {

using rumpus::gameplay::weapons::Bullet;
using rumpus::gameplay::weapons::FanWeapon;
using rumpus::gameplay::weapons::RangedWeapon;
using rumpus::gameplay::weapons::StraightWeapon;

// Adds the two measurements these tests share: how many attacks a weapon permits in a row, and the
// heading of a bullet.
class RangedWeaponTest : public testing_support::WeaponsTest {
  protected:
    // Attacks once a frame while the weapon allows it, at most `cap` times.
    int AttackWhileAllowed(RangedWeapon& w, int cap = 10) {
        int attacks = 0;
        for (; attacks < cap; ++attacks) {
            // The frame comes before the check because a cooldown still holds at its very end:
            // with a cooldown of 0, a second attack in the same frame would be refused.
            Frames(1);
            if (!w.CanAttack()) break;
            w.Attack();
        }
        // Equals cap when the weapon never refused, which is how unlimited ammo shows up.
        return attacks;
    }
    // Degrees about the vertical of a horizontal direction, 0 along +Z, positive towards +X.
    static float Yaw(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
};

TEST_F(RangedWeaponTest, AmmoAllowsThatManyAttacksAndRefillsNeverGoBelowEmpty) {
    struct Case {
        int ammo, first, refill, after;
    };
    // With ammo 3 a refill of 2 gives 2 more attacks, but a refill of 10 gives only 3, as it stops
    // at the full load. Ammo 0 means no limit, so both runs end at the cap of 10.
    for (const Case c : {Case{3, 3, 2, 2}, Case{3, 3, 10, 3}, Case{0, 10, 0, 10}}) {
        SCOPED_TRACE(testing::Message() << "ammo " << c.ammo << ", refill " << c.refill);
        auto& factory = MakeFactory(4);
        auto& w = MakeWeapon<StraightWeapon>("StraightWeapon", {{"ammo", c.ammo}, {"timeBetweenAttacks", 0}});
        EXPECT_EQ(AttackWhileAllowed(w), c.first);
        // The first run empties a limited weapon, so only the unlimited one still has ammo here.
        EXPECT_EQ(w.HasAmmo(), c.ammo == 0);
        w.Refill(c.refill);
        EXPECT_EQ(AttackWhileAllowed(w), c.after);
        engine::GameObject::Destroy(w.GetGameObject());
        engine::GameObject::Destroy(factory.GetGameObject());
        Frames(1);
    }
}

TEST_F(RangedWeaponTest, TheCooldownHoldsAtItsEndAndIsOverJustAfter) {
    MakeFactory(2);
    auto& w = MakeWeapon<StraightWeapon>("StraightWeapon", {{"timeBetweenAttacks", 16 * kFrame}});
    Frames(1);
    ASSERT_TRUE(w.CanAttack()) << "a fresh weapon is ready";
    w.Attack();
    // 16 frames of 1/64 s end exactly 0.25 s after the attack, where the weapon still refuses. The
    // 17th is the first frame past it.
    Frames(16);
    EXPECT_FALSE(w.CanAttack()) << "exactly the cooldown after the attack";
    Frames(1);
    EXPECT_TRUE(w.CanAttack());
}

TEST_F(RangedWeaponTest, FansSpreadMaxAngleApartWithOneMoreOnThePositiveSideWhenEven) {
    // The index is the number of bullets, the entries their sorted yaws. Odd counts are symmetric:
    // five bullets span -30 to 30 in steps of 60 / 4 = 15. Even counts put the extra bullet on the
    // positive side, so four reach 60.
    const std::vector<std::vector<float>> expected = {
        {}, {0}, {0, 30}, {-30, 0, 30}, {-30, 0, 30, 60}, {-30, -15, 0, 15, 30}};
    for (int n = 0; n < static_cast<int>(expected.size()); ++n) {
        SCOPED_TRACE(testing::Message() << n << " bullets");
        auto& factory = MakeFactory(8);
        auto& w = MakeWeapon<FanWeapon>("FanWeapon", {{"numberOfBullets", n}, {"maxAngle", 30}});
        Frames(1);
        w.Attack();
        std::vector<float> yaws;
        for (Bullet* b : Flying(factory)) {
            const glm::vec3 d = b->GetTransform().Forward();
            // A NaN direction would also break the ordering that std::sort relies on, so it ends
            // the test here.
            ASSERT_TRUE(engine::IsFinite(d));
            yaws.push_back(Yaw(d));
        }
        std::sort(yaws.begin(), yaws.end());
        // The sizes have to match before the loop, which indexes both lists with the same i.
        ASSERT_EQ(yaws.size(), expected[static_cast<size_t>(n)].size());
        for (size_t i = 0; i < yaws.size(); ++i)
            EXPECT_NEAR(yaws[i], expected[static_cast<size_t>(n)][i], 1e-3f);
        engine::GameObject::Destroy(w.GetGameObject());
        engine::GameObject::Destroy(factory.GetGameObject());
        Frames(1);
    }
}

TEST_F(RangedWeaponTest, AStraightDownAimWithAlignAxisKeepsTheShootersHeading) {
    auto& factory = MakeFactory(2);
    auto& w = MakeWeapon<StraightWeapon>("StraightWeapon", {{"alignAxis", true}});
    // Facing +X, then pitched straight down: nothing horizontal is left of the forward.
    w.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    Frames(1);
    w.Attack();
    auto flying = Flying(factory);
    ASSERT_EQ(flying.size(), 1u);
    // Flattening a forward of -Y gives a zero vector, which has no direction to normalise. The
    // shot has to come out level along +X, the way the weapon faced before the pitch.
    const glm::vec3 d = flying.front()->GetTransform().Forward();
    EXPECT_NEAR(d.x, 1.0f, 1e-4f);
    EXPECT_NEAR(d.y, 0.0f, 1e-4f);
}

TEST_F(RangedWeaponTest, StoppingOrSwitchingOffMidBurstFiresNoMoreAndEndsTheAttack) {
    for (bool switchOff : {false, true}) {
        SCOPED_TRACE(switchOff ? "switched off" : "stopped");
        auto& factory = MakeFactory(8);
        auto& w = MakeWeapon<StraightWeapon>("StraightWeapon",
                                             {{"bulletsPerShot", 5}, {"delayBetweenShots", 4 * kFrame}});
        Frames(1);
        w.Attack();
        // The first bullet leaves with the attack and the second 4 frames later, so after 5 frames
        // two of the five are out.
        Frames(5);
        ASSERT_EQ(Flying(factory).size(), 2u);
        EXPECT_FALSE(w.AttackEnded());
        if (switchOff)
            w.GetGameObject().SetActive(false);
        else
            w.StopAttack();
        EXPECT_TRUE(w.AttackEnded());
        // The other three shots were due by frame 16 after the attack, well within these frames.
        // The two bullets already out still fly, as their life of 1 s is 64 frames.
        Frames(20);
        EXPECT_EQ(Flying(factory).size(), 2u) << "no bullet fired after the stop";
        engine::GameObject::Destroy(w.GetGameObject());
        engine::GameObject::Destroy(factory.GetGameObject());
        Frames(1);
    }
}

TEST_F(RangedWeaponTest, TheBurstTheFlightsAndTheImpactsRunOnTheInjectedRunner) {
    auto runner = std::make_shared<engine::RoutineRunner>();
    // The binding is replaced before the factory and the weapon are made, because both are
    // injected as they are made.
    injector_.Unbind<engine::RoutineRunner>();
    injector_.Bind<engine::RoutineRunner>().ToValue(runner);
    MakeFactory(2);
    auto& wall = Wall(3.0f);
    // A speed of 1 / kFrame is 64 units a second, or one unit a frame, so the wall at z = 3 is
    // about three ticks away.
    auto& w = MakeWeapon<StraightWeapon>(
        "StraightWeapon",
        {{"bulletSpeed", 1.0 / kFrame}, {"bulletsPerShot", 2}, {"delayBetweenShots", kFrame}});
    const size_t engineRoutines = engine_->Routines().Count();
    w.Attack();
    EXPECT_EQ(runner->Count(), 2u) << "the burst and the first bullet's flight";
    EXPECT_EQ(engine_->Routines().Count(), engineRoutines);
    // Four frames would be enough for the first bullet to reach the wall if the engine's own
    // runner moved it.
    Frames(4);
    EXPECT_TRUE(wall.hits.empty()) << "the engine's frames alone move no bullet";
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        // The injected runner is ticked by hand, once a frame. The second bullet starts a frame
        // after the first, and six ticks bring both to the wall.
        runner->Tick();
    }
    EXPECT_EQ(wall.hits.size(), 2u);
    EXPECT_EQ(runner->Count(), 2u) << "the two impact effects wait to go back to their pool";
    EXPECT_EQ(engine_->Routines().Count(), engineRoutines);
}

}  // namespace
