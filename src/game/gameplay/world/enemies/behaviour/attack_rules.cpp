/*
 * Conditions that tell the state machine when an attack is over, judged by the weapon, by the
 * playing clip or by a count of throws. Configure resolves the components a rule watches, so it
 * has to run before the rule can answer usefully.
 */
#include "game/gameplay/world/enemies/behaviour/attack_rules.h"

#include "engine/core/json_fields.h"
#include "game/gameplay/world/enemies/abilities/thrower.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {

void WeaponRule::Configure(const nlohmann::json& params, MachineGraph& graph) {
    Rule::Configure(params, graph);
    weapon_ = &graph.ComponentParam<WeaponComponent>(params, "weaponComponent");
}

bool WeaponRule::AttackEnded() const {
    // With no component or no weapon the attack counts as not ended, so the rule stays false.
    auto* weapon = weapon_ ? weapon_->GetWeapon() : nullptr;
    return weapon && weapon->AttackEnded();
}

bool WeaponAttackEndedIdleRule::IsValid() { return AttackEnded() && GetEnemy()->IsTargetWithinAttackRange(); }

bool AnimationEndRule::IsValid() {
    auto* animator = GetEnemy()->Animator();
    auto* player = animator ? animator->Player() : nullptr;
    if (!player) return false;
    auto state = player->CurrentState();
    // Normalized time 1.0 is one full pass: a two-second clip at normal speed gets there after two
    // seconds.
    return state && state.NormalizedTime() >= 1.0;
}

void MultipleThrowEndRule::Configure(const nlohmann::json& params, MachineGraph& graph) {
    Rule::Configure(params, graph);
    engine::ReadField(params, "numberOfThrows", numberOfThrows);
    throw_ = &graph.ComponentParam<ThrowComponent>(params, "throwComponent");
    // The thrower must already exist here, because the listener is attached to its event below.
    auto* thrower = throw_->GetThrower();
    if (!thrower) throw engine::FieldError("the throw component has no thrower");
    State& state = graph.StateParam(params, "state");
    state_ = &state;
    // Each entry into the state restarts the count; otherwise throws from an earlier visit would
    // be added to the new ones.
    entered_ = state.OnEnter().AddListener([this] { count_ = 0; }, 0, "MultipleThrowEndRule");
    thrown_ =
        thrower->OnThrow().AddListener([this](hands::Throwable&) { ++count_; }, 0, "MultipleThrowEndRule");
}

void MultipleThrowEndRule::OnDestroy() {
    // Both listeners capture this, so they are removed before the rule goes; either source may
    // already be gone, hence the checks.
    if (auto* state = state_.Get()) state->OnEnter().RemoveListener(entered_);
    if (auto* thrower = throw_ ? throw_->GetThrower() : nullptr) thrower->OnThrow().RemoveListener(thrown_);
}

}  // namespace rumpus::gameplay::world::enemies
