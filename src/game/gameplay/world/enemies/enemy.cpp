/*
 * Joins an enemy's sight, movement, abilities, animation and behaviour. Load reads the settings,
 * Awake finds the parts and listens for death, and Init starts them in order. From then on
 * TryDetectPlayer refreshes visible_ and lastVisible_, which the range queries, the chase and the
 * rotation all read. Death shuts the parts down and disables the component.
 */
#include "game/gameplay/world/enemies/enemy.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/physics/components/physics_queries.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/enemies/abilities/enemy_components.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::world::enemies {
namespace {

// Sight is a ball of this radius and not a thin ray, so a gap narrower than 0.2 between obstacles
// blocks the view.
constexpr float kSightRadius = 0.1f;
constexpr const char* kDeadLayerName = "EnemyDead";

}  // namespace

void Enemy::Inject(ioc::Resolver& r) {
    levelView_ = r.Get<ILevelViewProvider>();
    killed_ = r.Get<EnemyKilled>();
    SetRoutines(r.Get<engine::RoutineRunner>());
}

void Enemy::SetRoutines(std::shared_ptr<engine::RoutineRunner> routines) {
    routines_ = std::move(routines);
    // A movement that Awake has already found gets the same runner.
    if (auto* movement = movement_.Get()) movement->SetRoutines(routines_);
}

engine::RoutineRunner& Enemy::Routines() const {
    if (!routines_) throw std::logic_error("enemy '" + GetGameObject().Name() + "' has no routine runner");
    return *routines_;
}

void Enemy::SetServices(std::shared_ptr<ILevelViewProvider> levelView, std::shared_ptr<EnemyKilled> killed) {
    levelView_ = std::move(levelView);
    killed_ = std::move(killed);
}

engine::Transform* Enemy::Target() const {
    if (auto* t = target_.Get()) return t;
    auto* level = levelView_ ? levelView_->Level() : nullptr;
    auto* character = level ? level->Character() : nullptr;
    return character ? &character->GetTransform() : nullptr;
}

void Enemy::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadField(fields, "detectionRange", detectionRange);
    engine::ReadField(fields, "offset", offset);
    if (!(detectionRange >= 0.0f)) throw engine::FieldError("detectionRange must be at least 0");
    if (auto it = fields.find("obscureMask"); it != fields.end()) {
        // Names given in the JSON replace the mask instead of adding to it.
        obscureMask = 0;
        for (const auto& name : *it)
            obscureMask |= engine::physics::Layers::GetMask({name.get<std::string>()});
    }
    // Emptied first so that loading again does not list an ability twice.
    abilities_.clear();
    if (auto it = fields.find("components"); it != fields.end()) {
        for (const auto& path : *it) {
            // ReadObjectField looks a path up by key, so each bare path is wrapped in an object
            // with one field.
            const nlohmann::json entry = {{"path", path}};
            auto* object = core::ReadObjectField<engine::Transform>(entry, "path", ctx, *this);
            if (!object) throw engine::FieldError("\"components\" lists an empty path");
            auto found = object->GetGameObject().GetComponents<EnemyComponent>();
            if (found.empty())
                throw engine::FieldError("\"components\": '" + path.get<std::string>() + "' has no ability");
            // One path adds every ability on its object, so several may come from a single entry.
            abilities_.insert(abilities_.end(), found.begin(), found.end());
        }
    }
}

void Enemy::Awake() {
    entity_ = GetComponent<character::Entity>();
    movement_ = GetComponent<EnemyMovement>();
    machine_ = GetComponentInChildren<StateMachine>(true);
    animator_ = GetComponentInChildren<EnemyAnimator>(true);
    // Relies on Load having run: a list read from "components" is kept, and only an empty one is
    // filled from the hierarchy.
    if (abilities_.empty()) abilities_ = GetGameObject().GetComponentsInChildren<EnemyComponent>(true);
    // Until the first sighting the last seen spot is the enemy's own position, so a chase has
    // nowhere to go.
    lastVisible_ = GetTransform().Position();
    deadLayer_ = engine::physics::Layers::NameToLayer(kDeadLayerName);
    if (entity_) {
        // The listener holds a Ref, not a bare pointer, and does nothing once the enemy is gone.
        engine::Ref<Enemy> self(this);
        deathConnection_ = entity_->OnDeath().AddListener([self](const character::HitInfo&) {
            if (self) self->OnDeath();
        });
    }
}

void Enemy::OnDestroy() {
    deathConnection_.Disconnect();
    View::OnDestroy();
}

// The order matters: abilities come before the animator, whose animation set depends on a kick or
// weapon, and the state machine comes last so that its behaviour finds both ready.
void Enemy::Init() {
    if (entity_) entity_->SetGroup(character::EntityGroup::Enemy);
    for (auto* ability : abilities_) ability->Init(*this);
    if (auto* animator = animator_.Get()) {
        if (!animator->Current())
            engine::Log::Warning("Enemy '{}' has no kick or weapon to choose its animation set",
                                 GetGameObject().Name());
        animator->Init();
    }
    if (machine_) machine_->Init();
}

// Without a movement every point counts as reached, so a behaviour waiting for arrival is not held
// up.
bool Enemy::IsPointReached() const { return !movement_ || movement_->IsPointReached(); }

float Enemy::DistanceSquaredToLastSeen() const {
    const glm::vec3 d = lastVisible_ - GetTransform().Position();
    return glm::dot(d, d);
}

// Complements IsTargetWithinAttackRange while the target is visible; both are false when it is
// not. The limit itself is within range: at range 2 and distance 2, 4 > 4 fails here and 4 <= 4
// holds there.
bool Enemy::ShouldMove() const {
    return visible_ && DistanceSquaredToLastSeen() > attackRange_ * attackRange_;
}

bool Enemy::IsTargetWithinAttackRange() const {
    return visible_ && DistanceSquaredToLastSeen() <= attackRange_ * attackRange_;
}

void Enemy::MoveToLastVisiblePosition() { MoveTo(lastVisible_); }

void Enemy::MoveTo(const glm::vec3& point) {
    if (movement_) movement_->MoveTo(point);
}

void Enemy::Stop() {
    if (movement_) movement_->Stop();
}

void Enemy::UpdateRotation() {
    // A zero direction (standing on the last seen spot) keeps the forward: the movement ignores it.
    if (movement_) movement_->UpdateRotation(lastVisible_ - GetTransform().Position());
}

void Enemy::TryDetectPlayer() {
    // Each look starts from unseen, and the early returns leave it so; lastVisible_ keeps its old
    // value for the chase.
    visible_ = false;
    auto* target = Target();
    if (!target || dead_) return;
    // The eye height grows with the enemy's x scale: offset 1.5 at scale 2 gives 3 units up. The
    // same height is added to the target, so the line's length equals the distance between the two
    // positions.
    const glm::vec3 eye = glm::vec3(0.0f, 1.0f, 0.0f) * offset * GetTransform().LossyScale().x;
    const glm::vec3 from = GetTransform().Position() + eye;
    const glm::vec3 to = target->Position() + eye;
    const glm::vec3 line = to - from;
    const float d = glm::length(line);
    if (d > detectionRange) return;
    // Eye to eye at no distance: nothing can stand between, so it counts as seen.
    const bool seen =
        d <= 0.0f || !engine::physics::SphereCast(from, kSightRadius, line / d, d, obscureMask).has_value();
    if (!seen) return;
    visible_ = true;
    lastVisible_ = target->Position();
}

void Enemy::ChangeLayer(engine::Transform& root) const {
    // A negative layer means the name was not found, and the objects then keep their layers.
    if (deadLayer_ < 0) return;
    root.GetGameObject().SetLayer(deadLayer_);
    for (size_t i = 0; i < root.ChildCount(); ++i) ChangeLayer(*root.GetChild(i));
}

void Enemy::OnDeath() {
    // A repeated death signal must not dispatch the kill twice.
    if (dead_) return;
    dead_ = true;
    Stop();
    if (machine_) machine_->Stop();
    if (auto* animator = animator_.Get()) animator->Stop();
    ChangeLayer(GetTransform());
    // A corpse must not keep counting as seeing the character (it would compete for the camera).
    visible_ = false;
    // Sent once the flags and layers are settled, so listeners meet an enemy that is already dead
    // and unseeing.
    if (killed_) killed_->Dispatch();
    // Ends the per-frame look for the character.
    SetEnabled(false);
}

}  // namespace rumpus::gameplay::world::enemies
