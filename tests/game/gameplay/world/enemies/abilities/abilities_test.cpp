// The enemy's kick, weapon and death: what the abilities set up, the leg live only during a kick,
// fresh callbacks per kick, the attack range edge and what a death leaves behind.
#include <gtest/gtest.h>

#include <set>

#include "ability_fixture.h"
#include "engine/core/random.h"
#include "game/gameplay/character/weapons/weapon.h"
#include "game/gameplay/world/enemies/abilities/enemy_leg.h"
#include "game/gameplay/world/enemies/abilities/weapon_creator.h"

namespace {

using rumpus::gameplay::character::HitInfo;
using testing_support::AbilityTest;

// The hit is left empty, as these tests look at what a death does and not at what caused it.
void Kill(rumpus::gameplay::world::enemies::Enemy& enemy) { enemy.GetEntity()->Die(HitInfo{}); }

class KickTest : public AbilityTest {};

TEST_F(KickTest, TheLegIsLiveOnlyDuringAKickAndEveryKickHasFreshCallbacks) {
    auto& enemy = Build(KickerDocument(IdleGraph()));
    enemy.Init();
    auto& kick = Ability<KickComponent>(enemy);
    EXPECT_FLOAT_EQ(enemy.AttackRange(), 1.5f);
    // The two pointers differ in type, so they are compared as plain addresses.
    EXPECT_EQ(enemy.Animator()->Current(), static_cast<void*>(kick.Animator()));
    auto* leg = kick.Leg();
    Frames(1);
    EXPECT_FALSE(leg->ColliderEnabled());
    int ends = 0;
    // Added once and kept for both kicks, so the count equals i only if each kick ends exactly
    // once.
    leg->OnKickEnd().AddListener([&] { ++ends; });
    // Callbacks left behind can show only from the second kick on: if the first kick's two had
    // stayed, the count would be 4.
    for (int i = 1; i <= 2; ++i) {
        leg->Kick();
        EXPECT_TRUE(leg->ColliderEnabled()) << i;
        auto state = enemy.Animator()->Player()->CurrentState();
        ASSERT_TRUE(state) << i;
        // The "Kick" event's callback and the end callback of this kick, none left from the last.
        EXPECT_EQ(state.Events()->CallbackCount(), 2u) << i;
        Frames(60);
        EXPECT_FALSE(leg->ColliderEnabled()) << i;
        EXPECT_EQ(ends, i);
    }
}

TEST_F(KickTest, DeathMidKickSwitchesTheLegOffFreezesThePoseAndDropsTheBody) {
    auto& enemy = Build(KickerDocument(IdleGraph()));
    enemy.Init();
    auto* leg = Ability<KickComponent>(enemy).Leg();
    Frames(1);
    leg->Kick();
    Frames(10);  // before the clip's end
    ASSERT_TRUE(leg->ColliderEnabled());
    // Death has to switch the leg off itself: with the speed at 0 the clip never reaches the end
    // that would otherwise do it.
    Kill(enemy);
    EXPECT_FALSE(leg->ColliderEnabled()) << "a frozen kick would keep its hit volume for good";
    EXPECT_EQ(enemy.Animator()->Player()->CurrentState().Speed(), 0.0f);
    EXPECT_FALSE(enemy.GetTransform().Find("Body")->GetGameObject().ActiveSelf());
    // As long as a whole kick takes in the test above, to show that nothing switches the leg on
    // again.
    Frames(60);
    EXPECT_FALSE(leg->ColliderEnabled());
}

TEST_F(KickTest, AKickClipWithoutItsNamedEventOrWithSpeedZeroIsATemplateError) {
    // The unchanged document has to pass first, so that the failures below come from the kick clip
    // alone.
    EXPECT_NO_THROW(Build(KickerDocument(IdleGraph())));
    struct Case {
        const char* name;
        nlohmann::json kick;
        const char* message;
    };
    for (const Case& c :
         {Case{"no Kick event", Clip("walk"), "no \"Kick\" event"},
          Case{"speed 0", {{"clip", "Models/Enemy_Kicker#kick"}, {"speed", 0}}, "speed is 0"}}) {
        auto document = KickerDocument(IdleGraph());
        // Swaps only the kick clip. The indices follow the document's layout, with the leg as the
        // fourth child and its component as the first, so they have to change along with
        // KickerDocument.
        EnemyEntry(document)["children"][3]["components"][0]["kick"] = c.kick;
        try {
            // The error has to come from building the enemy, before any Init or kick.
            Build(document);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

class WeaponAbilityTest : public AbilityTest {
  protected:
    void SetUp() override {
        AbilityTest::SetUp();
        // One weapon of each class. A test that needs other types calls WeaponTemplates again.
        WeaponTemplates({{"Pistol", "Ranged"}, {"Bat", "Melee"}});
    }
};

TEST_F(WeaponAbilityTest, TheWeaponSitsAtItsParentAndAttacksOnlyStrictlyInsideItsRange) {
    // The hand's offset is zero, so the player's z below is also the distance from the weapon.
    auto& enemy = Armed("Bat", false, glm::vec3(0.0f));
    enemy.Init();
    auto& component = Ability<WeaponComponent>(enemy);
    auto* weapon = component.GetWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Group(), rumpus::gameplay::character::EntityGroup::Enemy);
    EXPECT_EQ(weapon->GetTransform().Parent()->GetGameObject().Name(), "Hand");
    EXPECT_FLOAT_EQ(enemy.AttackRange(), 5.0f);
    // The range is 5, so 4.99 can attack and 5.0, exactly on the edge, cannot.
    for (auto [distance, can] : {std::pair{4.99f, true}, {5.0f, false}}) {
        player_->SetPosition({0, 0, distance});
        Frames(2);
        EXPECT_EQ(component.CanAttack(), can) << distance;
    }
}

TEST_F(WeaponAbilityTest, AListOfTypesArmsEachEnemyWithOneOfThemAndAnEmptyOrUnknownOneIsRefused) {
    // The Pistol has a template but is not on the enemy's list, so it must not turn up among the
    // 24 armed enemies.
    WeaponTemplates({{"Pistol", "Ranged"}, {"Uzi", "Ranged"}, {"Shotgun", "Ranged"}});
    engine::Random::InitState(7);
    std::set<std::string> armed;
    for (int i = 0; i < 24; ++i) {
        auto& enemy = Armed(nlohmann::json{"Uzi", "Shotgun"}, false);
        enemy.Init();
        armed.insert(Ability<WeaponComponent>(enemy).GetWeapon()->GetGameObject().Name());
    }
    EXPECT_EQ(armed, (std::set<std::string>{"Uzi", "Shotgun"}));
    // A single unknown name is enough to refuse the list, even next to a good one.
    for (const auto& bad : {nlohmann::json::array(), nlohmann::json{"Uzi", "Laser"}})
        EXPECT_THROW(Armed(bad, false), std::exception) << bad.dump();
}

// A random weapon of a class the creator holds no parent for: refused, and the weapon made for it
// does not stay behind unparented.
TEST_F(WeaponAbilityTest, AWeaponWithoutAParentForItsClassIsATemplateErrorAndLeavesNothing) {
    WeaponTemplates({{"Pistol", "Ranged"}});
    // The last argument gives the creator a parent for Melee weapons only.
    auto& enemy = Armed("Pistol", false, glm::vec3(0.3f, 1.2f, 0.2f), glm::vec3(0.0f), IdleGraph(),
                        {{{"weaponClass", "Melee"}, {"transform", "Hand"}}});
    // The weapon is now drawn from the settings, where the Pistol is the only candidate, so the
    // class without a parent is certain to come up.
    Ability<rumpus::gameplay::world::enemies::WeaponCreator>(enemy).randomWeapon = true;
    Frames(1);
    const size_t before = engine_->GetWorld().ObjectCount();
    try {
        enemy.Init();
        ADD_FAILURE() << "armed without a parent";
    } catch (const engine::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("no weapon parent for class Ranged"), std::string::npos)
            << e.what();
    }
    // The refused weapon gets a frame to disappear before the objects are counted again.
    Frames(1);
    EXPECT_EQ(engine_->GetWorld().ObjectCount(), before);
}

TEST_F(WeaponAbilityTest, DeathDropsARangedWeaponAboveTheEnemysFloorAndMakesAMeleeOneVanish) {
    struct Case {
        const char* type;
        bool shouldDrop;
        bool dropped;
    };
    // Away from the origin on every axis, so a drop height measured from zero instead of the
    // enemy's floor would show.
    const glm::vec3 upstairs{2.0f, 4.0f, 1.0f};
    // The Bat is not dropped although shouldDrop is set: the flag counts for ranged weapons only.
    for (const Case& c :
         {Case{"Pistol", true, true}, Case{"Pistol", false, false}, Case{"Bat", true, false}}) {
        SCOPED_TRACE(std::string(c.type) + (c.shouldDrop ? " dropping" : " kept"));
        auto& enemy = Armed(c.type, c.shouldDrop, glm::vec3(0.3f, 1.2f, 0.2f), upstairs);
        enemy.Init();
        // Taken before the death and held as a Ref, which can still be asked later whether the
        // weapon exists.
        engine::Ref<rumpus::gameplay::weapons::Weapon> weapon = Ability<WeaponComponent>(enemy).GetWeapon();
        Kill(enemy);
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->GetGameObject().ActiveInHierarchy(), c.dropped);
        if (c.dropped) {
            // x and z are the enemy's position plus the hand's offset: 2 + 0.3 = 2.3 and 1 + 0.2 =
            // 1.2. The height is not the hand's 4 + 1.2 = 5.2 but one unit above the floor, 4 + 1
            // = 5.
            EXPECT_EQ(weapon->GetTransform().Position(), glm::vec3(2.3f, upstairs.y + 1.0f, 1.2f));
            EXPECT_FALSE(weapon->Enabled()) << "a gun on the floor never fires";
        }
        engine::GameObject::Destroy(enemy.GetTransform().Root().GetGameObject());
        // Destroyed separately only if it did not already go with the enemy.
        if (weapon) engine::GameObject::Destroy(weapon->GetGameObject());
        Frames(1);
    }
}

}  // namespace
