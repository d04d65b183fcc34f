// The packaged weapon templates, made through the packaged settings and carried by the generated
// enemy bodies: every weapon type has one of its class, a swung weapon's blade is live only
// while its swing clip runs from "AttackStart" to "AttackEnd", and a gun follows its clips' poses.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/register_components.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/physics/components/collider_component.h"
#include "engine/render/scene_frame.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/weapons/melee_weapon.h"
#include "game/gameplay/character/weapons/weapon_animators.h"
#include "game/gameplay/character/weapons/weapon_settings.h"
#include "weapons_fixture.h"

namespace {

namespace weapons = rumpus::gameplay::weapons;
using weapons::WeaponClass;
using weapons::WeaponType;

// Works on the packaged resources instead of files written by the test, so the fixture registers
// the component types that those templates use.
class WeaponTemplatesTest : public testing_support::WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        engine::Resources::SetRoot(engine::Resources::PackagedRoot());
        // A template names its components by string, so the types have to be registered before one
        // is built.
        engine::render::RegisterComponents();
        engine::anim::RegisterComponents();
        engine::model::RegisterModelHooks();
        rumpus::core::RegisterGameComponents();
        settings_.PostConstruct();
    }
    void TearDown() override {
        // The cache is shared by the whole process and not held by this fixture, so it is emptied
        // here, before the base takes the engine down.
        engine::model::Model::ClearCache();
        WeaponsTest::TearDown();
    }
    // A generated enemy body with its animation player, and a weapon made by the settings.
    engine::anim::Animator& Body(const char* model) {
        const nlohmann::json doc = {{"name", "Body"},
                                    {"model", std::string("Models/") + model},
                                    {"components", {{{"type", "Animator"}}}}};
        // The document's components end up on the first root, so the Animator is looked up there
        // and not among the model's parts.
        return *engine::TemplateLoader::Build(doc, nullptr, nullptr, "test body")
                    .front()
                    ->GetComponent<engine::anim::Animator>();
    }
    weapons::Weapon& Weapon(WeaponType type) {
        auto& w = settings_.GetWeapon(type);
        injector_.InjectInto(w);
        // The Enemy group given here is the one the blade test expects to find on the hit trigger
        // while the blade is live.
        w.Init(rumpus::gameplay::character::EntityGroup::Enemy);
        return w;
    }
    weapons::WeaponSettings settings_;
};

// The loops below go through this table, so a type added to it is tested as well.
constexpr const auto& kTypes = engine::EnumNames<WeaponType>::members;

// The expected classes are written out apart from the templates, so that a wrong class in a
// template shows. A type not listed counts as Melee, so a new gun has to be added here or the
// tests will expect a blade of it.
WeaponClass ClassOf(WeaponType t) {
    switch (t) {
        case WeaponType::Pistol:
        case WeaponType::Uzi:
        case WeaponType::Shotgun:
            return WeaponClass::Ranged;
        case WeaponType::HelicopterGun:
        case WeaponType::HelicopterMissile:
            return WeaponClass::Special;
        default:
            return WeaponClass::Melee;
    }
}

TEST_F(WeaponTemplatesTest, EveryWeaponTypeHasATemplateOfItsClassWithTheAnimatorForIt) {
    for (const auto& [type, name] : kTypes) {
        SCOPED_TRACE(std::string(name));
        auto& w = settings_.GetWeapon(type);
        EXPECT_EQ(w.type, type);
        EXPECT_EQ(w.weaponClass, ClassOf(type));
        // Asking for the base type finds whichever animator the template holds. The casts below
        // then tell whether it is the right one: Special weapons, being neither swung nor held,
        // are expected to have the empty one.
        auto* animator = w.GetComponent<weapons::WeaponAnimator>();
        ASSERT_NE(animator, nullptr);
        const bool fits = ClassOf(type) == WeaponClass::Ranged
                              ? dynamic_cast<weapons::RangedWeaponAnimator*>(animator) != nullptr
                          : ClassOf(type) == WeaponClass::Melee
                              ? dynamic_cast<weapons::MeleeWeaponAnimator*>(animator) != nullptr
                              : dynamic_cast<weapons::EmptyWeaponAnimator*>(animator) != nullptr;
        EXPECT_TRUE(fits);
    }
}

TEST_F(WeaponTemplatesTest, ASwungBladeIsLiveOnlyFromTheSwingsStartToItsEndOnTheGeneratedBody) {
    for (const auto& [type, name] : kTypes) {
        if (ClassOf(type) != WeaponClass::Melee) continue;
        SCOPED_TRACE(std::string(name));
        auto& body = Body("Enemy_Melee");
        // The cast to a reference throws when the template's component is no MeleeWeapon, which
        // fails the test before anything is swung.
        auto& w = dynamic_cast<weapons::MeleeWeapon&>(Weapon(type));
        auto* animator = w.GetComponent<weapons::MeleeWeaponAnimator>();
        ASSERT_NE(animator, nullptr);
        // There is no IK to pass, as the body's document holds only an Animator.
        animator->Init(&body, nullptr);
        Frames(2);
        auto* trigger = w.GetGameObject().GetComponentInChildren<rumpus::gameplay::character::HitTrigger>();
        ASSERT_NE(trigger, nullptr);
        auto* blade = trigger->GetComponent<engine::physics::Collider>();
        ASSERT_TRUE(blade && blade->IsTrigger());
        // A weapon that is merely carried must hit nobody.
        EXPECT_FALSE(blade->Enabled());
        // Weapon and animator are driven separately here: the first call begins the attack, the
        // second plays the clip whose events switch the blade.
        w.Attack();
        animator->Attack();
        // Off, then on for one stretch of the clip, then off with the attack ended.
        int switches = 0;
        bool was = false;
        // 128 frames are 2 s, time for the whole swing. Comparing each frame with the one before
        // counts the changes: off, on, off makes 2, while a blade that never came on makes 0 and
        // one left on makes 1.
        for (int i = 0; i < 128; ++i) {
            Frames(1);
            if (blade->Enabled() != was) ++switches;
            was = blade->Enabled();
            if (was) {
                // Checked only while the blade is on, since that is when the group decides who can
                // be hit.
                EXPECT_EQ(trigger->group, rumpus::gameplay::character::EntityGroup::Enemy);
            }
        }
        EXPECT_EQ(switches, 2);
        EXPECT_TRUE(w.AttackEnded());
        // The next type gets a new body, so both objects go before the loop goes on.
        engine::GameObject::Destroy(w.GetGameObject());
        engine::GameObject::Destroy(body.GetGameObject());
        Frames(1);
    }
}

TEST_F(WeaponTemplatesTest, AGunOnTheGeneratedBodyTakesEachClipsPose) {
    auto& body = Body("Enemy_Gunman");
    auto& w = Weapon(WeaponType::Pistol);
    auto* animator = w.GetComponent<weapons::RangedWeaponAnimator>();
    auto* animations = w.GetComponent<weapons::WeaponAnimations>();
    ASSERT_TRUE(animator && animations && animations->model && animations->leftHand && animations->rightHand);
    animator->Init(&body, nullptr);
    Frames(1);
    for (auto* a : {&animations->idle, &animations->prepareToAttack, &animations->attack}) {
        ASSERT_TRUE(a->clip && a->point);
        SCOPED_TRACE(a->clip->name);
        // The address tells which of the three animations this round is about, and so which step
        // to call.
        if (a == &animations->idle) animator->Idle();
        if (a == &animations->prepareToAttack) animator->PrepareToAttack();
        if (a == &animations->attack) animator->Attack();
        EXPECT_EQ(body.CurrentClip(), a->clip.get());
        // Waits for the move in frames of 1/64 s: the clip's length when synced, otherwise the
        // transition. The cast drops a fraction of a frame and the 2 extra frames make up for it,
        // so a transition of 0.25 s would wait 16 + 2 = 18 frames.
        Frames(static_cast<int>((a->sync ? a->clip->length : a->transition) * 64.0) + 2);
        const glm::vec3 at = animations->model->LocalPosition(), want = a->point->LocalPosition();
        EXPECT_NEAR(at.y, want.y, 1e-3f);
        EXPECT_NEAR(at.z, want.z, 1e-3f);
    }
}

}  // namespace
