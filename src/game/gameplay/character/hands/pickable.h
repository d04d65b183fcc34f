#pragma once
// Something the character walks into and takes: a gun on a stand, a box of ammunition. The first
// collider of the character that enters takes it; later ones (the character's other colliders,
// the next physics step, before the destroy at the frame's end) find it consumed. A collider
// whose body carries no character takes nothing. Fields (JSON): "source" (object path of the
// TriggerSource; the own object's when absent).
#include <memory>

#include "engine/core/ref.h"
#include "engine/physics/components/collider_component.h"
#include "game/core/framework/view.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/character/hands/i_character_hands.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "game/meta/shop/i_weapon_item_provider.h"

namespace rumpus::gameplay::character {
class Character;
}

namespace rumpus::gameplay::hands {

class CharacterHands;
class HandsSettings;
class WeaponSkin;

class Pickable : public core::View {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    bool Consumed() const { return consumed_; }

  protected:
    void ViewStarted() override;
    void OnDestroy() override;
    virtual bool TryPick(character::Character&) { return true; }
    virtual void OnPicked(character::Character& character) = 0;
    // New hands for the weapon skin's kind of gun, in the player's hands skin, holding the skin.
    CharacterHands& MakeHands(WeaponSkin& skin, const std::string& weaponItemId) const;

    std::shared_ptr<HandsSettings> settings_;
    std::shared_ptr<meta::IHandItemProvider> handItems_;
    std::shared_ptr<meta::IWeaponItemProvider> weaponItems_;

  private:
    void OnEnter(engine::physics::Collider& other);
    engine::Ref<core::TriggerSource> source_;
    bool consumed_ = false;
};

}  // namespace rumpus::gameplay::hands
