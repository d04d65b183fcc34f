/*
 * Joins a gun, an arm animator, a throwable and a weapon skin into one pair of hands, and passes
 * attacks, refills and throws on to them. Load resolves the parts, Awake notes the rest height and
 * hangs the throwable on the grip, and Start gives the weapon its side. The parts are held as
 * references that may be empty, so the methods check them before use. ApplySkin can swap the
 * visible gun later, and updates the throwable and the weapon to match.
 */
#include "game/gameplay/character/hands/character_hands.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/components/physics_queries.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/helpers/layer_mask_field.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::hands {

void CharacterHands::Awake() {
    // MoveOutWay starts from this height and returns to it, so it has to be read before any move
    // has shifted the arms.
    restHeight_ = GetTransform().LocalPosition().y;
    auto* grip = grip_.Get();
    if (auto* t = throwable_.Get(); t && grip) t->GetTransform().SetParent(grip, false);
}

void CharacterHands::Start() {
    if (auto* weapon = weapon_.Get()) weapon->Init(character::EntityGroup::Player);
}

void CharacterHands::OnDisable() {
    moveOutWay_.Kill();
    if (auto* weapon = weapon_.Get()) weapon->StopAttack();
}

weapons::WeaponType CharacterHands::Type() const {
    // With no weapon the answer is also Pistol, so the type alone does not show that a weapon is
    // present.
    return weapon_ ? weapon_->type : weapons::WeaponType::Pistol;
}

bool CharacterHands::CanAttack() const { return weapon_ && weapon_->CanAttack(); }

void CharacterHands::Attack() {
    auto* weapon = weapon_.Get();
    if (!weapon) return;
    weapon->Attack();
    if (auto* animator = animator_.Get()) animator->Attack();
    if (!weapon->HasAmmo()) OnWeaponBecomeUseless.Raise("CharacterHands.OnWeaponBecomeUseless");
}

void CharacterHands::Refill(int32_t amount) {
    if (auto* weapon = weapon_.Get()) weapon->Refill(amount);
}

bool CharacterHands::HasTargetInRange() const {
    auto* weapon = weapon_.Get();
    if (!weapon) return false;
    const auto& t = GetTransform();
    auto hit = engine::physics::Raycast(t.Position(), t.Forward(), weapon->AttackRange(), hitMask);
    // Only the hit returned by the ray is tested: an object in hitMask but not in targetMask that
    // stands in front of a target gives false. With targetMask left at 0 the result is false for
    // any hit.
    return hit && (engine::physics::LayerBit(hit->collider->GetGameObject().Layer()) & targetMask) != 0;
}

void CharacterHands::MoveOutWay(float time) {
    // A move cut short can leave the arms part of the way up, so the old one is ended and the
    // height put back before the new one is built; x and z are kept.
    moveOutWay_.Kill();
    auto& t = GetTransform();
    glm::vec3 local = t.LocalPosition();
    local.y = restHeight_;
    t.SetLocalPosition(local);
    using engine::tween::Axis;
    moveOutWay_ = engine::tween::NewSequence();
    moveOutWay_.SetTarget(engine::Ref<engine::Object>(this));
    // With time 1, rest height 1 and moveDistance 0.2, the arms rise to 1.2 in 0.5 s, stay for 0.2
    // s and sink back in 0.25 s, so the move is over at 0.95 s.
    moveOutWay_.Append(engine::tween::MoveLocalAxis(t, Axis::Y, restHeight_ + moveDistance, 0.5 * time)
                           .SetEase(engine::tween::Ease::OutSine));
    moveOutWay_.AppendInterval(0.2 * time);
    moveOutWay_.Append(engine::tween::MoveLocalAxis(t, Axis::Y, restHeight_, 0.25 * time)
                           .SetEase(engine::tween::Ease::InOutSine));
}

engine::Task<> CharacterHands::Throw(engine::RoutineRunner& routines) {
    if (auto* animator = animator_.Get()) {
        // Awaited to its end, so the caller goes on after the whole clip rather than at the
        // release, and a TaskCancelled from the animator passes through to it.
        co_await animator->Throw(throwable_, routines);
        co_return;
    }
    // Arms without an animator let go at once.
    if (auto* t = throwable_.Get()) {
        t->GetTransform().SetParent(nullptr, true);
        t->Throw(GetTransform().Forward(), routines);
    }
}

void CharacterHands::ApplySkin(const HandsSkin* handsSkin, WeaponSkin& weaponSkin) {
    if (auto* arms = handRenderer_.Get(); arms && handsSkin && !handsSkin->materials.empty())
        arms->SetSharedMaterials(handsSkin->materials);
    // Applying the skin already worn must not destroy it, hence the comparison. An old skin is
    // switched off first, so it stops showing whenever the destruction takes effect.
    if (auto* old = weaponSkin_.Get(); old && old != &weaponSkin) {
        old->GetGameObject().SetActive(false);
        engine::GameObject::Destroy(old->GetGameObject());
    }
    auto& skin = weaponSkin.GetTransform();
    // Without a hold point the skin hangs directly on the hands' own transform.
    engine::Transform* hold = holdPoint_.Get();
    skin.SetParent(hold ? hold : &GetTransform(), false);
    skin.SetLocalPosition(glm::vec3(0.0f));
    weaponSkin_ = &weaponSkin;
    if (auto* t = throwable_.Get()) t->SetModel(&skin);
    if (auto* weapon = weapon_.Get()) weapon->SetMuzzle(weaponSkin.Muzzle());
}

void CharacterHands::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadField(fields, "moveDistance", moveDistance);
    core::ReadLayerMask(fields, "hitMask", hitMask);
    core::ReadLayerMask(fields, "targetMask", targetMask);
    animator_ = core::ReadObjectField<CharacterAnimator>(fields, "animator", ctx, *this);
    weapon_ = core::ReadObjectField<weapons::RangedWeapon>(fields, "weapon", ctx, *this);
    throwable_ = core::ReadObjectField<Throwable>(fields, "throwable", ctx, *this);
    holdPoint_ = core::ReadObjectField<engine::Transform>(fields, "holdPoint", ctx, *this);
    grip_ = core::ReadObjectField<engine::Transform>(fields, "grip", ctx, *this);
    handRenderer_ =
        core::ReadObjectField<engine::render::SkinnedMeshRenderer>(fields, "handRenderer", ctx, *this);
}

}  // namespace rumpus::gameplay::hands
