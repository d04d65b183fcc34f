/*
 * Checks when a melee weapon's blade can hurt. The weapon is built from a template and put through
 * two swings: Attack begins one, EnableCollider makes the blade live for the holder's group, and
 * either OnAttackEnd or StopAttack turns it off again.
 */
#include "game/gameplay/character/weapons/melee_weapon.h"

#include <gtest/gtest.h>

#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "weapons_fixture.h"

namespace {

using rumpus::gameplay::character::EntityGroup;
using rumpus::gameplay::character::HitTrigger;
using rumpus::gameplay::weapons::MeleeWeapon;

class MeleeWeaponTest : public testing_support::WeaponsTest {};

TEST_F(MeleeWeaponTest, TheBladeIsLiveFromTheSwingsStartToItsEndOrAStopForTheHoldersSide) {
    // Registered before Build, which has to turn the type names in the document into components.
    rumpus::core::RegisterGameComponents();
    const nlohmann::json doc = {
        {"name", "Bat"},
        {"components", {{{"type", "MeleeWeapon"}, {"collider", "Blade"}, {"timeBetweenAttacks", 0}}}},
        {"children",
         {{{"name", "Blade"},
           {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "HitTrigger"}}}}}}}};
    auto& w = *engine::TemplateLoader::Build(doc, nullptr, nullptr, "test bat")
                   .front()
                   ->GetComponent<MeleeWeapon>();
    injector_.InjectInto(w);
    w.Init(EntityGroup::Enemy);
    Frames(1);
    auto* blade = w.HitCollider();
    ASSERT_NE(blade, nullptr);
    EXPECT_FALSE(blade->Enabled()) << "off before the first swing";
    // The second pass also shows that a finished swing permits another. With no time between
    // attacks, the single frame at the end of the loop is enough.
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "swing ended");
        ASSERT_TRUE(w.CanAttack());
        w.Attack();
        EXPECT_FALSE(w.AttackEnded());
        EXPECT_FALSE(blade->Enabled()) << "the swing has not reached its start";
        w.EnableCollider();
        EXPECT_TRUE(blade->Enabled());
        EXPECT_EQ(blade->GetComponent<HitTrigger>()->group, EntityGroup::Enemy);
        stop ? w.StopAttack() : w.OnAttackEnd();
        EXPECT_TRUE(w.AttackEnded());
        EXPECT_FALSE(blade->Enabled());
        Frames(1);
    }
}

}  // namespace
