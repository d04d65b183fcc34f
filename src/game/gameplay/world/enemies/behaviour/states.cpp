/*
 * Gives an enemy its concrete behaviours by driving the movement, animator, entity and routine
 * runner of the Enemy that RequireEnemy returns. Configure reads the JSON and throws a FieldError
 * on values the state cannot run with; DoEnter then starts the behaviour. DoExit undoes what would
 * outlive the state: a repeating routine, a changed speed, a running tween or an immunity mask.
 * The movement, animator and entity are optional, so a missing one skips its step and the rest
 * still runs.
 */
#include "game/gameplay/world/enemies/behaviour/states.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/tween/transform_tweens.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"
#include "game/gameplay/world/enemies/room.h"

namespace rumpus::gameplay::world::enemies {
namespace {

using character::DamageType;
// DamagedState blocks just the types combined here, so a new damage type must be added to this
// mask to be covered.
constexpr DamageType kEveryDamageType = DamageType::Normal | DamageType::Collision | DamageType::Kick |
                                        DamageType::Bullet | DamageType::Frost | DamageType::Slice |
                                        DamageType::Annihilator | DamageType::Lightning;

void StopMoving(const Enemy& enemy) {
    if (auto* movement = enemy.Movement()) movement->Stop();
}

EnemyAnimator* AnimatorOf(const Enemy& enemy) { return enemy.Animator(); }

// An absent key is no error and gives nullopt; a present but unreadable clip throws, with the key
// put in front of the message.
std::optional<engine::anim::Transition> ReadClip(const nlohmann::json& params, const char* key) {
    auto it = params.find(key);
    if (it == params.end()) return std::nullopt;
    try {
        auto t = engine::anim::Transition::FromJson(*it);
        // JumpState::Configure divides the clip length by this speed.
        if (t.speed == 0.0f) throw engine::FieldError(std::string("\"") + key + "\": the clip speed is 0");
        return t;
    } catch (const engine::FieldError&) {
        // Caught ahead of the general handler so that a FieldError keeps its own text and is not
        // wrapped a second time.
        throw;
    } catch (const std::runtime_error& e) {
        throw engine::FieldError(std::string("\"") + key + "\": " + e.what());
    }
}

}  // namespace

void IdleState::DoEnter() {
    Enemy& enemy = RequireEnemy();
    StopMoving(enemy);
    if (auto* animator = AnimatorOf(enemy)) animator->Idle();
}

// The look is cleared on every update and set again only while the target is visible, so losing
// sight drops it at once.
void IdleState::Update() {
    Enemy& enemy = RequireEnemy();
    auto* animator = AnimatorOf(enemy);
    if (animator) animator->ResetLook();
    StopMoving(enemy);
    if (!enemy.IsTargetVisible()) return;
    if (animator) animator->SetLook(enemy.Target());
    enemy.UpdateRotation();
}

void MoveState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    engine::ReadField(params, "timeBetweenPositionUpdates", timeBetweenPositionUpdates);
    // The negated comparison refuses NaN along with zero and negative values.
    if (!(timeBetweenPositionUpdates > 0.0f))
        throw engine::FieldError("timeBetweenPositionUpdates must be above 0");
}

// The first move is ordered here because Refresh waits before it acts: at 0.5 the orders come at
// 0, 0.5 and 1 second.
void MoveState::DoEnter() {
    RequireEnemy().MoveToLastVisiblePosition();
    if (auto* animator = AnimatorOf(RequireEnemy())) animator->Walk(true);
    routine_ =
        RequireEnemy().Routines().Start(Refresh(), engine::Ref<engine::Object>(this), "MoveState refresh");
}

// Has no end of its own; DoExit stops it through routine_. While the target is hidden the last
// seen position stays the same, so the same point is ordered again.
engine::Routine MoveState::Refresh() {
    for (;;) {
        co_await engine::WaitSeconds{timeBetweenPositionUpdates};
        RequireEnemy().MoveToLastVisiblePosition();
    }
}

void MoveState::DoExit() {
    if (routine_) RequireEnemy().Routines().Stop(routine_);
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
    if (auto* animator = AnimatorOf(enemy)) animator->ResetLook();
    const glm::vec3 p = RandomPointIn(*box_);
    if (auto* movement = enemy.Movement()) {
        // Saved rather than divided back on exit: the speed returns exactly, whatever the factor.
        savedSpeed_ = movement->Speed();
        // Tells DoExit that savedSpeed_ holds a real speed; without a movement on entry it would
        // otherwise write back a stale value.
        scaled_ = true;
        movement->SetSpeed(savedSpeed_ * speedMultiplier);
    }
    enemy.MoveTo(p);
    if (auto* animator = AnimatorOf(enemy)) animator->Walk(false);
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
    // A clip overrides the "duration" field: a length of 1.2 at speed 1.5 gives 0.8 seconds. The
    // absolute value keeps the time positive for a clip played backwards, and the checks below
    // also cover the derived value.
    jumpClip_ = ReadClip(params, "jump");
    // The flight lasts as long as the clip plays, when there is one.
    if (jumpClip_ && jumpClip_->clip) duration = jumpClip_->clip->length / std::abs(jumpClip_->speed);
    if (numberOfPoints < 1) throw engine::FieldError("numberOfPoints must be at least 1");
    if (!(duration > 0.0f)) throw engine::FieldError("duration must be above 0");
}

// Draws numberOfPoints random points and keeps the one with the largest squared distance: of 4, 9
// and 1 the second wins, and a tie keeps the earlier point. Without a target, distance is measured
// from the enemy itself. Needs box_ to be set.
glm::vec3 JumpState::ChooseJumpPoint() {
    const Enemy& enemy = RequireEnemy();
    const glm::vec3 from = enemy.Target() ? enemy.Target()->Position() : enemy.GetTransform().Position();
    glm::vec3 best{0.0f};
    // Below any squared distance, so the first point is accepted even when it lies exactly at the
    // start.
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
    // Looked up on the first entry and kept; ChooseJumpPoint dereferences it below.
    if (!box_) box_ = &FindRoomBox(enemy);
    StopMoving(enemy);
    if (auto* animator = AnimatorOf(enemy)) {
        animator->ResetLook();
        if (jumpClip_) animator->PlayClip(*jumpClip_);
    }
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
        // Must be read before the mask is overwritten, or DoExit would restore full immunity.
        saved_ = entity->immune;
        entered_ = true;
        entity->immune = kEveryDamageType;
    }
    if (auto* animator = AnimatorOf(enemy); animator && damage_) animator->PlayClip(*damage_);
}

void DamagedState::Configure(const nlohmann::json& params, MachineGraph& graph) {
    State::Configure(params, graph);
    damage_ = ReadClip(params, "damage");
}

void DamagedState::DoExit() {
    // An exit with nothing saved must not write saved_ over the entity's own immunity.
    if (!entered_) return;
    entered_ = false;
    // Back to what the template authored, not to none: a boss keeps its standing immunities.
    if (auto* entity = RequireEnemy().GetEntity()) entity->immune = saved_;
}

}  // namespace rumpus::gameplay::world::enemies
