#pragma once
// A pair of arms holding a gun, attached to the character when it picks the gun up. The gun
// fights for the player; each attack also plays the arms' attack clips, and the attack that
// empties the gun raises OnWeaponBecomeUseless. Aiming looks straight ahead: the first thing the
// ray meets must be a target. Switching the hands off ends the gun's burst.
// Fields (JSON): "animator", "weapon", "throwable", "holdPoint", "handRenderer", "grip" (object
// paths; the gun's object rides on the grip, an arm's bone, until it is thrown), "moveDistance",
// "hitMask", "targetMask" (layer names).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/gameplay/character/hands/character_animator.h"
#include "game/gameplay/character/hands/i_character_hands.h"
#include "game/gameplay/character/hands/skins.h"
#include "game/gameplay/character/hands/throwable.h"
#include "game/gameplay/character/weapons/ranged_weapon.h"

namespace rumpus::gameplay::hands {

class CharacterHands : public engine::Component, public ICharacterHands {
  public:
    float moveDistance = 0.2f;
    engine::physics::LayerMask hitMask = engine::physics::kAllLayers;
    engine::physics::LayerMask targetMask = 0;

    engine::Component& AsComponent() override { return *this; }
    bool CanAttack() const override;
    void Attack() override;
    void Refill(int32_t amount) override;
    bool HasTargetInRange() const override;
    // From the rest height every time: a second call while one runs replaces it.
    void MoveOutWay(float time) override;
    engine::Task<> Throw(engine::RoutineRunner& routines) override;
    // Dresses the arms in the hands skin and moves the weapon skin into the hand: it becomes
    // what is thrown and its muzzle flashes for the gun. The previous weapon skin is destroyed.
    void ApplySkin(const HandsSkin* handsSkin, WeaponSkin& weaponSkin);

    weapons::WeaponType Type() const;
    weapons::RangedWeapon* Weapon() const { return weapon_.Get(); }
    Throwable* GetThrowable() const { return throwable_.Get(); }
    WeaponSkin* CurrentWeaponSkin() const { return weaponSkin_.Get(); }
    engine::Transform* HoldPoint() const { return holdPoint_.Get(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    engine::Ref<CharacterAnimator> animator_;
    engine::Ref<weapons::RangedWeapon> weapon_;
    engine::Ref<Throwable> throwable_;
    engine::Ref<engine::Transform> holdPoint_;
    engine::Ref<engine::Transform> grip_;
    engine::Ref<engine::render::SkinnedMeshRenderer> handRenderer_;
    engine::Ref<WeaponSkin> weaponSkin_;
    engine::tween::Sequence moveOutWay_;
    float restHeight_ = 0.0f;
};

}  // namespace rumpus::gameplay::hands
