#include "game/gameplay/character/weapons/area_weapon.h"

#include <gtest/gtest.h>

#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "weapons_fixture.h"

namespace {

using rumpus::gameplay::weapons::AreaWeapon;

// Only hands out the level the fixture assigned. The pointer is not owned; the level belongs to
// its game object.
class FakeLevelView : public rumpus::gameplay::world::ILevelViewProvider {
  public:
    rumpus::gameplay::world::RumpusLevel* level = nullptr;
    rumpus::gameplay::world::RumpusLevel* Level() const override { return level; }
    void PrepareView() override {}
};

// Keeps the game time of each hit.
class TimedHits : public testing_support::HitRecorder {
  public:
    std::vector<double> times;
    void TakeHit(const HitInfo& hit) override {
        HitRecorder::TakeHit(hit);
        times.push_back(engine::Time::GameTime());
    }
};

class AreaWeaponTest : public testing_support::WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        WriteJson(
            "Strikes/Strike.json",
            {{"name", "Strike"}, {"components", {{{"type", "AreaHit"}, {"damage", 2}, {"radius", 1.0}}}}});
        // The character stands at (3, 0, 4) in a box that takes the strikes.
        auto& player = engine::GameObject::Create("Player");
        player.GetTransform().SetPosition({3, 0, 4});
        player.AddComponent<rumpus::gameplay::character::Character>();
        player.AddComponent<engine::physics::BoxCollider>();
        victim = &player.AddComponent<TimedHits>();
        auto& levelObject = engine::GameObject::Create("Level");
        auto& level = levelObject.AddComponent<rumpus::gameplay::world::RumpusLevel>();
        // The context lists the player's object, which lets the level resolve the name "Player" to
        // it. The player therefore has to exist before the level is loaded.
        engine::LoadContext ctx({&player});
        level.Load({{"character", "Player"}}, ctx);
        auto view = std::make_shared<FakeLevelView>();
        view->level = &level;
        injector_.Bind<rumpus::gameplay::world::ILevelViewProvider>().ToValue(view);
        Frames(1);
    }
    AreaWeapon& MakeAreaWeapon() {
        auto& w = MakeWeapon<AreaWeapon>(
            "AreaWeapon", {{"numberOfHits", 3}, {"delayBetweenHits", 1.0}, {"areaHit", "Strikes/Strike"}});
        // The group given here is the one expected in hit.from, and it is not the side of the
        // character being struck.
        w.Init(rumpus::gameplay::character::EntityGroup::Enemy);
        return w;
    }
    TimedHits* victim = nullptr;
};

TEST_F(AreaWeaponTest, ThreeStrikesASecondApartEachHurtingHalfASecondAfterItIsPlaced) {
    auto& w = MakeAreaWeapon();
    const double start = engine::Time::GameTime();
    w.Attack();
    // At 64 frames a second this is 4 seconds, well past the third strike at 2.5, so a fourth one
    // would be caught by the count.
    Frames(4 * 64);
    ASSERT_EQ(victim->times.size(), 3u);
    // Strikes are placed at 0, 1 and 2 seconds and each hurts half a second later, giving 0.5, 1.5
    // and 2.5. A frame and a half of slack covers rounding to whole frames.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(victim->times[i] - start, 0.5 + static_cast<double>(i), 1.5 * kFrame) << "strike " << i;
    const auto& hit = victim->hits.front();
    EXPECT_EQ(hit.damage, 2);
    EXPECT_EQ(hit.from, rumpus::gameplay::character::EntityGroup::Enemy);
    EXPECT_EQ(hit.direction, glm::vec3(0, -1, 0));
    EXPECT_NEAR(glm::distance(hit.hitPoint, glm::vec3(3, 0, 4)), 0.0f, 1e-4f);
    EXPECT_FALSE(w.AttackEnded()) << "only a stop ends an area attack";
    EXPECT_TRUE(w.GetTransform().Children().empty()) << "every strike is gone";
}

TEST_F(AreaWeaponTest, SwitchingTheWeaponOffMidAttackEndsItAndItsPendingStrike) {
    auto& w = MakeAreaWeapon();
    w.Attack();
    Frames(64 + 8);  // the first strike has hurt, the second is placed and still warning
    ASSERT_EQ(victim->times.size(), 1u);
    // 72 frames are 1.125 seconds: the second strike was placed at 1.0 and would hurt at 1.5.
    // Activating the weapon again must neither resume that strike nor go on with the attack.
    w.GetGameObject().SetActive(false);
    EXPECT_TRUE(w.AttackEnded());
    w.GetGameObject().SetActive(true);
    Frames(4 * 64);
    EXPECT_EQ(victim->times.size(), 1u);
}

}  // namespace
