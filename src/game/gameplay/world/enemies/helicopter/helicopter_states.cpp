/*
 * Ties the gunship's flight, guns, thrower and body animation to the entry and exit of its
 * behaviour states. Configure resolves the parameters, DoEnter starts the actions, and DoExit
 * takes back what would otherwise run on. The firing and missile states bend the body on entry and
 * unbend it on exit, while the two moving states only issue one flight request and do not wait for
 * arrival.
 */
#include "game/gameplay/world/enemies/helicopter/helicopter_states.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "game/gameplay/character/weapons/weapon.h"
#include "game/gameplay/world/enemies/abilities/thrower.h"
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"

namespace rumpus::gameplay::world::enemies {
namespace {

void StopMoving(Enemy& enemy) {
    if (auto* movement = enemy.Movement()) movement->Stop();
}

void FlyTo(Enemy& enemy, const glm::vec3& point) {
    if (auto* movement = enemy.Movement()) movement->MoveTo(point);
}

// An object below this enemy wins over one the graph's context would find under the same path, so
// an enemy can carry its own point.
engine::Transform& RequirePoint(const nlohmann::json& params, MachineGraph& graph) {
    auto it = params.find("movePoint");
    if (it == params.end()) throw engine::FieldError("\"movePoint\" is required");
    const auto path = it->get<std::string>();
    auto* below = graph.GetEnemy().GetTransform().Find(path);
    return below ? *below : graph.Context().Require(path).GetTransform();
}

}  // namespace

void HelicopterFireState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    gun1_ = &graph.ComponentParam<WeaponComponent>(params, "gun1");
    gun2_ = &graph.ComponentParam<WeaponComponent>(params, "gun2");
    animator_ = &graph.ComponentParam<HelicopterAnimatorComponent>(params, "animator");
}

// The flight is stopped first, so the gunship fires from where it is. The guns start at once,
// without waiting for the bend to end.
void HelicopterFireState::DoEnter() {
    StopMoving(RequireEnemy());
    gun1_->Attack();
    gun2_->Attack();
    animator_->Bend();
    animator_->Fire();
}

void HelicopterFireState::Update() { RequireEnemy().UpdateRotation(); }

// The references are checked again here, since a gun, its weapon or the animator may be gone by
// the time the state is left.
void HelicopterFireState::DoExit() {
    for (auto* gun : {gun1_.Get(), gun2_.Get()})
        if (auto* weapon = gun ? gun->GetWeapon() : nullptr) weapon->StopAttack();
    if (auto* animator = animator_.Get()) {
        animator->Unbend();
        animator->StopFiring();
    }
}

void HelicopterMissileState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    throw_ = &graph.ComponentParam<ThrowComponent>(params, "throwComponent");
    animator_ = &graph.ComponentParam<HelicopterAnimatorComponent>(params, "animator");
    // The effect is optional: without the parameter the reference stays empty and the launch goes
    // ahead without it.
    if (params.contains("fx")) fx_ = &graph.ComponentParam<engine::render::ParticleSystem>(params, "fx");
}

void HelicopterMissileState::DoEnter() {
    // Raised before Bend, so the callback finds it set however soon the bend completes.
    current_ = true;
    engine::Ref<HelicopterMissileState> self(this);
    animator_->Bend([self] {
        // A bend that completes after the state was left (it cannot: the exit kills it) fires
        // nothing either.
        if (!self || !self->current_) return;
        if (auto* fx = self->fx_.Get()) fx->Play();
        if (auto* thrower = self->throw_->GetThrower()) thrower->Throw();
    });
}

void HelicopterMissileState::DoExit() {
    current_ = false;
    if (auto* animator = animator_.Get()) animator->Unbend();
}

void HelicopterMoveUpState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    movePoint_ = &RequirePoint(params, graph);
}

void HelicopterMoveUpState::DoEnter() {
    // Kept from the first entry on. With a carried point 5 above a gunship at height 0 the target
    // stays at 5; read again after the climb, it would be 10.
    if (!point_) point_ = movePoint_->Position();
    FlyTo(RequireEnemy(), *point_);
}

void HelicopterRandomMoveState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    movePoint_ = &RequirePoint(params, graph);
    engine::ReadField(params, "moveRadius", moveRadius);
    engine::ReadField(params, "minAngle", minAngle);
    engine::ReadField(params, "maxAngle", maxAngle);
    // Negated so that a NaN angle is refused too. Equal angles pass and fix the direction.
    if (!(minAngle <= maxAngle)) throw engine::FieldError("minAngle must not exceed maxAngle");
}

void HelicopterRandomMoveState::DoEnter() {
    const float a = glm::radians(engine::Random::Range(minAngle, maxAngle));
    if (!point_) point_ = movePoint_->Position();
    // The target lies on the circle's edge at the point's own height, not inside it: with radius
    // 3, angle 0 gives an offset of (3, 0, 0) and 90 gives (0, 0, 3).
    FlyTo(RequireEnemy(), *point_ + moveRadius * glm::vec3(std::cos(a), 0.0f, std::sin(a)));
}

}  // namespace rumpus::gameplay::world::enemies
