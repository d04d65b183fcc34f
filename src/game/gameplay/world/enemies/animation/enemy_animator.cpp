/*
 * Stands between an enemy's behaviour and its animation player. Idle and Walk go to the current
 * set, which picks a transition and comes back through PlayClip to reach the player. SetAnimator
 * therefore has to run before Init, whose first Idle would otherwise play nothing.
 */
#include "game/gameplay/world/enemies/animation/enemy_animator.h"

#include "engine/core/game_object.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"

namespace rumpus::gameplay::world::enemies {
namespace {
constexpr float kClipFade = 0.1f;
}  // namespace

void EnemyAnimator::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    if (auto* collider = core::ReadObjectField<engine::Transform>(fields, "collider", ctx, *this))
        collider_ = &collider->GetGameObject();
    player_ = core::ReadObjectField<engine::anim::Animator>(fields, "player", ctx, *this);
    ik_ = core::ReadObjectField<character::IKAnimancer>(fields, "ik", ctx, *this);
}

void EnemyAnimator::Awake() {
    // Awake searches only for what is still unset, so a reference already resolved by Load is
    // kept.
    if (!player_) player_ = GetComponentInChildren<engine::anim::Animator>(true);
    if (!ik_) ik_ = GetComponentInChildren<character::IKAnimancer>(true);
}

void EnemyAnimator::Init() { Idle(); }

void EnemyAnimator::SetAnimator(EnemyAnimatorComponent& set) { current_ = &set; }

void EnemyAnimator::Idle() {
    if (auto* set = current_.Get()) set->Idle();
}

void EnemyAnimator::Walk(bool withAim) {
    if (auto* set = current_.Get()) set->Walk(withAim);
    // Walking without aim also drops the look target; walking with aim leaves it as SetLook set
    // it.
    if (!withAim) ResetLook();
}

void EnemyAnimator::SetLook(engine::Transform* target) {
    if (auto* ik = ik_.Get()) ik->SetLookTarget(target);
}

void EnemyAnimator::ResetLook() {
    if (auto* ik = ik_.Get()) ik->ResetLook();
}

engine::anim::PlayedState EnemyAnimator::PlayClip(const engine::anim::Transition& transition) {
    auto* player = player_.Get();
    // An empty state is returned when nothing can play, so callers must check the result before
    // they use it.
    if (!player || !transition.clip) return {};
    return player->Play(transition);
}

engine::anim::PlayedState EnemyAnimator::PlayClip(std::shared_ptr<const engine::anim::AnimationClip> clip) {
    if (!clip) return {};
    return PlayClip(
        engine::anim::Transition::Of(std::move(clip), kClipFade, 1.0f, engine::anim::StartMode::Restart));
}

void EnemyAnimator::Stop() {
    if (auto* ik = ik_.Get()) {
        ik->ResetLook();
        ik->ResetLeftHand();
        ik->ResetRightHand();
    }
    // Speed 0 holds the current clip where it is. Each part is checked by itself, so a missing
    // player or inverse-kinematics view does not keep the collider active.
    if (auto* player = player_.Get())
        if (auto state = player->CurrentState()) state.SetSpeed(0.0f);
    if (auto* collider = collider_.Get()) collider->SetActive(false);
}

}  // namespace rumpus::gameplay::world::enemies
