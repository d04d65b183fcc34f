#include "game/gameplay/world/enemies/behaviour/states.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/tween/transform_tweens.h"
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"
#include "game/gameplay/world/enemies/room.h"

namespace rumpus::gameplay::world::enemies {
namespace {

using character::DamageType;
constexpr DamageType kEveryDamageType = DamageType::Normal | DamageType::Collision | DamageType::Kick |
                                        DamageType::Bullet | DamageType::Frost | DamageType::Slice |
                                        DamageType::Annihilator | DamageType::Lightning;

void StopMoving(const Enemy& enemy) {
    if (auto* movement = enemy.Movement()) movement->Stop();
}

}  // namespace

void IdleState::DoEnter() { StopMoving(RequireEnemy()); }

void IdleState::Update() {
    Enemy& enemy = RequireEnemy();
    StopMoving(enemy);
    if (enemy.IsTargetVisible()) enemy.UpdateRotation();
}

void MoveState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    engine::ReadField(params, "timeBetweenPositionUpdates", timeBetweenPositionUpdates);
    if (!(timeBetweenPositionUpdates > 0.0f))
        throw engine::FieldError("timeBetweenPositionUpdates must be above 0");
}

void MoveState::DoEnter() {
    RequireEnemy().MoveToLastVisiblePosition();
    routine_ = engine::Engine::Current().Routines().Start(Refresh(), engine::Ref<engine::Object>(this),
                                                          "MoveState refresh");
}

engine::Routine MoveState::Refresh() {
    for (;;) {
        co_await engine::WaitSeconds{timeBetweenPositionUpdates};
        RequireEnemy().MoveToLastVisiblePosition();
    }
}

void MoveState::DoExit() {
    if (routine_) engine::Engine::Current().Routines().Stop(routine_);
    routine_ = {};
}

void RandomMoveState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    engine::ReadField(params, "speedMultiplier", speedMultiplier);
    if (!(speedMultiplier > 0.0f)) throw engine::FieldError("speedMultiplier must be above 0");
}

void RandomMoveState::DoEnter() {
    Enemy& enemy = RequireEnemy();
    if (!box_) box_ = &FindRoomBox(enemy);
    const glm::vec3 p = RandomPointIn(*box_);
    if (auto* movement = enemy.Movement()) {
        // Saved rather than divided back on exit: the speed returns exactly, whatever the factor.
        savedSpeed_ = movement->Speed();
        scaled_ = true;
        movement->SetSpeed(savedSpeed_ * speedMultiplier);
    }
    enemy.MoveTo(p);
}

void RandomMoveState::DoExit() {
    if (!scaled_) return;
    scaled_ = false;
    if (auto* movement = RequireEnemy().Movement()) movement->SetSpeed(savedSpeed_);
}

void JumpState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    engine::ReadField(params, "jumpHeight", jumpHeight);
    engine::ReadField(params, "numberOfPoints", numberOfPoints);
    engine::ReadField(params, "duration", duration);
    if (numberOfPoints < 1) throw engine::FieldError("numberOfPoints must be at least 1");
    if (!(duration > 0.0f)) throw engine::FieldError("duration must be above 0");
}

glm::vec3 JumpState::ChooseJumpPoint() {
    const Enemy& enemy = RequireEnemy();
    const glm::vec3 from = enemy.Target() ? enemy.Target()->Position() : enemy.GetTransform().Position();
    glm::vec3 best{0.0f};
    float bestDistance = -1.0f;
    for (int i = 0; i < numberOfPoints; ++i) {
        const glm::vec3 p = RandomPointIn(*box_);
        const glm::vec3 d = p - from;
        if (const float d2 = glm::dot(d, d); d2 > bestDistance) {
            bestDistance = d2;
            best = p;
        }
    }
    return best;
}

void JumpState::DoEnter() {
    Enemy& enemy = RequireEnemy();
    if (!box_) box_ = &FindRoomBox(enemy);
    StopMoving(enemy);
    jump_ = engine::tween::Jump(enemy.GetTransform(), ChooseJumpPoint(), jumpHeight, duration);
}

void JumpState::DoExit() {
    // A jump left half way (death, a hit) must not carry the body on through the air.
    if (jump_.IsActive()) jump_.Kill();
    jump_ = {};
}

void DamagedState::DoEnter() {
    Enemy& enemy = RequireEnemy();
    StopMoving(enemy);
    if (auto* entity = enemy.GetEntity()) {
        saved_ = entity->immune;
        entered_ = true;
        entity->immune = kEveryDamageType;
    }
}

void DamagedState::DoExit() {
    if (!entered_) return;
    entered_ = false;
    // Back to what the template authored, not to none: a boss keeps its standing immunities.
    if (auto* entity = RequireEnemy().GetEntity()) entity->immune = saved_;
}

}  // namespace rumpus::gameplay::world::enemies
