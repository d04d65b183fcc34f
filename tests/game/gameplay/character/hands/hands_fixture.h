/*
 * Sets up a world in which a character can be given a pistol, fire it and throw it away. SetUp
 * registers the component types, writes the assets and binds the services; after that a test calls
 * MakeCharacter and then Give, which takes the hands from the settings, skins them, injects the
 * gun and attaches them. WriteHands replaces the pistol's template and notes the clip length that
 * MakeHands reads later, so it has to run before the hands are made. What happens is recorded in
 * the shared shot counter and in the list of weapon changes, which tests read directly.
 */
#pragma once
// The character with hands: weapons' frames, bullets and walls, a character with a leg that
// counts, a pistol whose arms have no animator (they let go of the gun at once) or a throw clip
// of a second, fake item providers and the hands settings read from a scratch asset.
#include <memory>
#include <string>
#include <vector>

#include "../movement/character_fixture.h"
#include "../weapons/weapons_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/register_components.h"
#include "engine/core/registry.h"
#include "game/core/core_installer.h"
#include "game/gameplay/character/hands/character_hands.h"
#include "game/gameplay/character/hands/hands_settings.h"
#include "game/gameplay/character/hands/register_components.h"
#include "game/gameplay/character/hands/weapon_pickables.h"
#include "game/levels/level_signals.h"
#include "game/meta/shop/i_weapon_item_provider.h"

namespace testing_support {

// A named array, because a string literal cannot be a template argument.
inline constexpr char kHandSkinFolder[] = "Skins/h_";
using FakeHandItems = FakePartItems<rumpus::meta::IHandItemProvider, kHandSkinFolder>;

// Every kind wears "w_pistol"; its template is "Skins/w_pistol".
class FakeWeaponItems : public rumpus::meta::IWeaponItemProvider {
  public:
    std::string CurrentPartItemId(HandsType) const override { return "w_pistol"; }
    std::string GetCustomPartPrefab(const std::string& id) const override { return "Skins/" + id; }
    std::string GetCustomPartShopModel(const std::string&) const override { return {}; }
    HandsType GetType(const std::string&) const override { return HandsType::Pistol; }
    void SwitchCustomPart(HandsType, const std::string&) override {}
    const std::vector<std::string>& UnlockedCustomPartItems() const override { return owned_; }
    bool IsCustomPartItemUnlocked(const std::string&) const override { return true; }

  private:
    // A member and not a temporary, since UnlockedCustomPartItems returns a reference to it.
    std::vector<std::string> owned_{"w_pistol"};
};

class HandsTest : public WeaponsTest {
  protected:
    using Character = rumpus::gameplay::character::Character;
    using CharacterHands = rumpus::gameplay::hands::CharacterHands;
    using HandsType = rumpus::gameplay::hands::HandsType;

    // The base comes first, as the rest uses what it prepares. Types are registered under the
    // names that the templates' "type" fields use, before any template is built.
    void SetUp() override {
        WeaponsTest::SetUp();
        engine::Registry::Register<rumpus::core::TriggerSource>("TriggerSource");
        rumpus::gameplay::hands::RegisterHandsComponents();
        engine::anim::RegisterComponents();
        // Maps the Pistol type to "Hands/Pistol", the template that WriteHands writes.
        WriteJson("Settings/HandsSettingsData.json",
                  {{"variations", {{{"type", "Pistol"}, {"hands", "Hands/Pistol"}}}}});
        WriteJson("Skins/w_pistol.json", {{"name", "w_pistol"}, {"components", {{{"type", "WeaponSkin"}}}}});
        WriteJson("Skins/h_default.json", {{"name", "h_default"}, {"components", {{{"type", "HandsSkin"}}}}});
        WriteHands(0.0);
        injector_.Bind<rumpus::meta::ILegItemProvider>().To<FakeLegItems>().AsSingleton();
        // Bound as the very object the fixture holds, so a test sees the shots counted through the
        // injector.
        injector_.Bind<rumpus::meta::IPlayerStatistic>().ToValue(statistic_);
        injector_.Bind<rumpus::meta::IHandItemProvider>().To<FakeHandItems>().AsSingleton();
        injector_.Bind<rumpus::meta::IWeaponItemProvider>().To<FakeWeaponItems>().AsSingleton();
        injector_.Bind<rumpus::gameplay::hands::HandsSettings>().AsSingleton();
        injector_.Bind<rumpus::levels::LevelStarted>().AsSingleton();
        factory_ = &MakeFactory(16);
        // Built on an empty owner, this shared pointer points at the factory without owning it. An
        // ordinary one would delete a component that the factory's game object already owns.
        injector_.Bind<rumpus::gameplay::weapons::BulletFactory>().ToValue(
            std::shared_ptr<rumpus::gameplay::weapons::BulletFactory>(std::shared_ptr<void>(), factory_));
    }

    // The pistol's hands: ammo 2, three bullets 0.1 s apart per attack, a gun that flies 5 units
    // when thrown. With a throw clip of throwSeconds the gun leaves at its half.
    void WriteHands(double throwSeconds, int ammo = 2) {
        // "weapon", "throwable", "holdPoint" and "animator" name children from the list below; the
        // weapon and the throwable are the same child, "Gun".
        nlohmann::json hands = {{"type", "CharacterHands"}, {"weapon", "Gun"},
                                {"throwable", "Gun"},       {"holdPoint", "Grip"},
                                {"moveDistance", 0.2},      {"hitMask", {"Wall", "Glass"}},
                                {"targetMask", {"Glass"}}};
        // The template holds no clip, so the length is kept here for MakeHands to build one.
        clipSeconds_ = throwSeconds;
        // The "Arms" child is in the template either way. Without this field the hands have no
        // animator to wait for and release the gun at once.
        if (throwSeconds > 0.0) hands["animator"] = "Arms";
        WriteJson("Hands/Pistol.json",
                  {{"name", "Hands"},
                   {"components", {hands}},
                   {"children",
                    {{{"name", "Grip"}},
                     {{"name", "Arms"},
                      {"components",
                       {{{"type", "Animator"}}, {{"type", "CharacterAnimator"}, {"throwTime", 0.5}}}}},
                     {{"name", "Gun"},
                      {"components",
                       {{{"type", "StraightWeapon"},
                         {"ammo", ammo},
                         {"attackRange", 20},
                         {"timeBetweenAttacks", 0.05},
                         {"bulletsPerShot", 3},
                         {"delayBetweenShots", 0.1}},
                        {{"type", "Throwable"},
                         {"throwSpeed", 10},
                         {"throwDistance", 5},
                         {"hitMask", nlohmann::json::array()}}}}}}}});
    }

    // Adds the components, runs a frame so that they start, and then injects the character and
    // gives it the leg. leg_ points to the newest character's leg and dangles once that character
    // is destroyed.
    Character& MakeCharacter() {
        auto& o = engine::GameObject::Create("Player");
        // Keeps the capsule from tipping over, which would turn the aim and the hands with it.
        o.AddComponent<engine::physics::Rigidbody>().SetFreezeRotation({true, true, true});
        o.AddComponent<engine::physics::CapsuleCollider>();
        o.AddComponent<rumpus::gameplay::character::CharacterMovement>();
        o.AddComponent<rumpus::gameplay::character::Entity>();
        auto& c = o.AddComponent<Character>();
        auto& legObject = engine::GameObject::Create("Leg");
        legObject.GetTransform().SetParent(&c.GetTransform(), false);
        leg_ = &legObject.AddComponent<CountingLeg>();
        Frames(1);
        injector_.InjectInto(c);
        c.SetLeg(leg_);
        // Records weapon changes from here on. The list is not cleared between characters, so a
        // test that makes several collects all their changes in it. The listener holds `this`, so
        // the character must not outlive the fixture.
        c.OnWeaponChanged.AddListener([this](bool held) { changes_.push_back(held); });
        return c;
    }

  public:
    // Hands from the settings, injected, in the player's skins (what a weapon pickable gives).
    CharacterHands& MakeHands() {
        auto& hands = injector_.Get<rumpus::gameplay::hands::HandsSettings>()->GetHands(HandsType::Pistol);
        if (clipSeconds_ > 0.0) {
            // An empty clip with just a length, enough to time the throw. At 1 s, with throwTime
            // at 0.5, the gun leaves after 0.5 s.
            auto clip = std::make_shared<engine::anim::AnimationClip>();
            clip->length = static_cast<float>(clipSeconds_);
            hands.GetGameObject()
                .GetComponentInChildren<rumpus::gameplay::hands::CharacterAnimator>()
                ->throwAnim = clip;
        }
        auto& skin = engine::TemplateLoader::Instantiate("Skins/w_pistol");
        hands.ApplySkin(nullptr, *skin.GetComponent<rumpus::gameplay::hands::WeaponSkin>());
        // The hands come from a template, so the gun has to get its services here, among them the
        // bullet factory bound in SetUp.
        injector_.InjectInto(*hands.Weapon());
        return hands;
    }
    // Public, like MakeHands, so that case tables can call it through a fixture reference. The
    // result is valid just until the hands are removed; tests that outlast them keep a Ref.
    CharacterHands& Give(Character& c) {
        auto& hands = MakeHands();
        c.SetHands(hands, HandsType::Pistol);
        Frames(1);  // the hands start: their gun fights for the player
        return hands;
    }

  protected:
    // A pickable on a trigger sphere at the origin, injected.
    template <typename P>
    P& MakePickable(const char* type, nlohmann::json fields = nlohmann::json::object()) {
        // `type` must be the name P is registered under. With another name GetComponent<P> would
        // find nothing, and the dereference below would be invalid. `fields` is a copy, so writing
        // into it leaves the caller's object alone.
        fields["type"] = type;
        auto roots = engine::TemplateLoader::Build(
            {{"name", "Pickable"},
             {"components",
              {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.0}},
               {{"type", "TriggerSource"}},
               fields}}},
            nullptr, nullptr, "test pickable");
        auto& p = *roots.front()->GetComponent<P>();
        injector_.InjectInto(p);
        return p;
    }

    std::shared_ptr<ShotCounter> statistic_ = std::make_shared<ShotCounter>();
    // Not owned: the factory is a component in the scene.
    rumpus::gameplay::weapons::BulletFactory* factory_ = nullptr;
    CountingLeg* leg_ = nullptr;
    // One entry per OnWeaponChanged call, in order: true when a weapon is held, false when it is
    // gone.
    std::vector<bool> changes_;
    double clipSeconds_ = 0.0;
};

}  // namespace testing_support
