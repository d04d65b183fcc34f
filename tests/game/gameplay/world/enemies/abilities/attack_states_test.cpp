// The attacking states over real abilities: a kick left early switches its leg off, the weapon
// attack waits its whole delay in real time and a cancelled one never fires, throws are counted
// and aimed.
#include <gtest/gtest.h>

#include "../behaviour/graph_json.h"
#include "ability_fixture.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/gameplay/character/hands/register_components.h"
#include "game/gameplay/character/hands/throwable.h"
#include "game/gameplay/world/enemies/abilities/enemy_leg.h"

namespace {

using nlohmann::json;
using testing_support::AbilityTest;
using testing_support::Graph;
using testing_support::Rule;
using testing_support::StateOf;
using testing_support::To;

// A weapon that counts its attacks; each attack lasts until it is stopped.
class CountingWeapon : public rumpus::gameplay::weapons::Weapon {
  public:
    static inline int attacks = 0;
    bool CanAttack() const override { return true; }
    void Attack() override {
        ++attacks;
        SetAttackEnded(false);
    }
};

class AttackStatesTest : public AbilityTest {
  protected:
    void SetUp() override {
        AbilityTest::SetUp();
        engine::Registry::Register<CountingWeapon>("CountingWeapon");
        rumpus::gameplay::hands::RegisterHandsComponents();
        CountingWeapon::attacks = 0;
    }
};

TEST_F(AttackStatesTest, AKickLeftBeforeItsClipEndsSwitchesTheLegOff) {
    auto& enemy = Build(KickerDocument(
        Graph("Kick", {StateOf("Kick", {To("Rest", Rule("WaitRule", {{"waitTime", 0.1}}))}, "KickState"),
                       StateOf("Rest", {}, "IdleState")})));
    auto* leg = Ability<KickComponent>(enemy).Leg();
    Frames(1);
    enemy.Init();
    EXPECT_TRUE(leg->ColliderEnabled());
    Frames(12);  // the wait is over, the 0.7 s kick is not
    ASSERT_EQ(Current(enemy), "Rest");
    EXPECT_FALSE(leg->ColliderEnabled()) << "the kick's end never comes for a kick that was left";
}

TEST_F(AttackStatesTest, TheWeaponAttackWaitsItsDelayInRealTimeAndALeftOneNeverFires) {
    WriteJson("Weapons/Pistol.json", {{"name", "Pistol"},
                                      {"components",
                                       {{{"type", "CountingWeapon"},
                                         {"weaponType", "Pistol"},
                                         {"weaponClass", "Ranged"},
                                         {"attackRange", 5}}}}});
    WriteJson("Settings/WeaponSettingsData.json", {{"weapons", {"Weapons/Pistol"}}});
    settings_ = std::make_shared<rumpus::gameplay::weapons::WeaponSettings>();
    settings_->PostConstruct();
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "killed while aiming" : "left for a valid rule");
        CountingWeapon::attacks = 0;
        // Aiming, with a rule out that holds from the first frame.
        auto& enemy = Armed("Pistol", false, glm::vec3(0.0f), glm::vec3(0.0f),
                            Graph("Aim", {StateOf("Aim", {To("Rest", Rule("ValidRule"))}, "WeaponAttackState",
                                                  {{"delayBeforeAttack", 0.5}}),
                                          StateOf("Rest", {}, "IdleState")}));
        Frames(1);
        enemy.Init();
        auto& weapon = Ability<WeaponComponent>(enemy);
        ASSERT_NE(weapon.GetWeapon(), nullptr);
        engine::Time::SetTimeScale(0.25);
        Frames(20);  // a third of a second of real time
        EXPECT_EQ(CountingWeapon::attacks, 0);
        EXPECT_EQ(Current(enemy), "Aim") << "a valid rule must wait for the attack";
        if (dies) enemy.GetEntity()->Die(rumpus::gameplay::character::HitInfo{});
        Frames(20);
        EXPECT_EQ(CountingWeapon::attacks, dies ? 0 : 1);
        EXPECT_EQ(Current(enemy), dies ? "(none)" : "Rest");
        EXPECT_TRUE(weapon.GetWeapon()->AttackEnded()) << "leaving the state stops the weapon";
        engine::Time::SetTimeScale(1.0);
        engine::GameObject::Destroy(enemy.GetTransform().Root().GetGameObject());
        Frames(1);
    }
}

}  // namespace
