/*
 * States that start an action on entry and, the material change aside, hold the enemy still while
 * rules decide when to leave. Configure resolves each component or asset while the graph is built,
 * so a bad reference fails at load. The kick and throw begin at once in DoEnter, and Update only
 * turns the enemy. The weapon state instead starts a delayed routine and refuses transitions until
 * it has run; blocked_ and pending_ tie entry, routine and exit together.
 */
#include "game/gameplay/world/enemies/behaviour/attack_states.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "game/gameplay/world/enemies/abilities/enemy_leg.h"
#include "game/gameplay/world/enemies/abilities/thrower.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/looks/model_randomizer.h"

namespace rumpus::gameplay::world::enemies {
namespace {

void LookAtTarget(Enemy& enemy) {
    if (auto* animator = enemy.Animator()) animator->SetLook(enemy.Target());
}

}  // namespace

void KickState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    kick_ = &graph.ComponentParam<KickComponent>(params, "kickComponent");
}

void KickState::DoEnter() {
    Enemy& enemy = RequireEnemy();
    if (auto* leg = kick_->Leg()) leg->Kick();
    LookAtTarget(enemy);
    enemy.Stop();
}

void KickState::Update() { RequireEnemy().UpdateRotation(); }

void KickState::DoExit() {
    // The component is tested here before its leg is asked for, so leaving without one does
    // nothing.
    if (auto* leg = kick_ ? kick_->Leg() : nullptr) leg->DisableCollider();
}

void ThrowState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    throw_ = &graph.ComponentParam<ThrowComponent>(params, "throwComponent");
}

void ThrowState::DoEnter() {
    Enemy& enemy = RequireEnemy();
    if (auto* thrower = throw_->GetThrower()) thrower->Throw();
    LookAtTarget(enemy);
    enemy.Stop();
}

void ThrowState::Update() { RequireEnemy().UpdateRotation(); }

void WeaponAttackState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    engine::ReadField(params, "delayBeforeAttack", delayBeforeAttack);
    // Written as a negated comparison so that NaN is rejected along with negative values; 0 is
    // accepted.
    if (!(delayBeforeAttack >= 0.0f)) throw engine::FieldError("delayBeforeAttack must be at least 0");
    weapon_ = &graph.ComponentParam<WeaponComponent>(params, "weaponComponent");
}

// While blocked, the rules are not asked at all, so rules that count or draw on evaluation do not
// advance during the delay.
bool WeaponAttackState::HasTransition(State*& next) { return !blocked_ && State::HasTransition(next); }

void WeaponAttackState::DoEnter() {
    Enemy& enemy = RequireEnemy();
    enemy.Stop();
    if (auto* animator = weapon_->Animator()) animator->PrepareToAttack();
    LookAtTarget(enemy);
    blocked_ = true;
    pending_ =
        enemy.Routines().Start(AttackAfterDelay(), engine::Ref<engine::Object>(this), "WeaponAttackState");
}

engine::Routine WeaponAttackState::AttackAfterDelay() {
    // Real time: a slow motion after the character's kick must not stretch the enemy's aim.
    co_await engine::WaitSecondsRealtime{delayBeforeAttack};
    // The handle is dropped first so that DoExit will not try to stop a routine that has already
    // passed its wait. With the default of 0.5, transitions are held for half a second of real
    // time, and then the rules are asked again.
    pending_ = {};
    blocked_ = false;
    if (auto* weapon = weapon_.Get()) weapon->Attack();
}

void WeaponAttackState::Update() {
    Enemy& enemy = RequireEnemy();
    enemy.Stop();
    enemy.UpdateRotation();
}

void WeaponAttackState::DoExit() {
    if (auto* weapon = weapon_ ? weapon_->GetWeapon() : nullptr) weapon->StopAttack();
    // StateMachine::Stop exits a state without asking HasTransition, so exit can come during the
    // delay. Stopping the pending routine then keeps the attack from firing after the state has
    // ended.
    if (pending_) RequireEnemy().Routines().Stop(pending_);
    pending_ = {};
    blocked_ = false;
}

void ChangeMaterialState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    std::string path;
    engine::ReadField(params, "material", path);
    if (path.empty()) throw engine::FieldError("\"material\" is required");
    material_ = engine::render::Material::Load(path);
}

void ChangeMaterialState::DoEnter() {
    // The look shown now, found once: the randomizer has chosen it before any state is entered.
    if (!renderer_) renderer_ = ActiveLookRenderer(RequireEnemy());
    // No DoExit undoes this, so the material stays on the renderer after the state is left.
    if (auto* renderer = renderer_.Get()) renderer->SetSharedMaterial(material_);
}

}  // namespace rumpus::gameplay::world::enemies
