/*
 * Two components that change how an enemy looks while it acts. The first finds a state of the
 * enemy's machine at start, listens to its entry and hands the enemy's animator another animation
 * set each time; the second turns its object to the enemy's target every frame. Both find their
 * enemy among their parents.
 */
#include "game/gameplay/world/enemies/looks/change_animator_component.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {

void ChangeAnimatorComponent::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadField(fields, "state", stateId_);
    if (stateId_.empty()) throw engine::FieldError("\"state\" is required");
    animator_ = core::ReadObjectField<EnemyAnimatorComponent>(fields, "animator", ctx, *this);
    if (!animator_) throw engine::FieldError("\"animator\" must name an enemy animation set");
}

void ChangeAnimatorComponent::Start() {
    enemy_ = GetComponentInParent<Enemy>();
    auto* machine = enemy_ ? enemy_->Machine() : nullptr;
    state_ = machine ? machine->Find(stateId_) : nullptr;
    // A misspelt state id stops here with the object's name, instead of leaving a swap that never
    // happens.
    if (!state_)
        throw engine::TemplateError("'" + GetGameObject().Name() + "': no state '" + stateId_ + "' to watch");
    // The listener captures a bare this, so it must be removed before the component is gone;
    // OnDestroy does that if the state still exists.
    listener_ = state_->OnEnter().AddListener([this] { Entered(); });
}

void ChangeAnimatorComponent::OnDestroy() {
    if (auto* state = state_.Get()) state->OnEnter().RemoveListener(listener_);
}

void ChangeAnimatorComponent::Entered() {
    auto* enemy = enemy_.Get();
    auto* animator = enemy ? enemy->Animator() : nullptr;
    auto* set = animator_.Get();
    if (!animator || !set) return;
    // The set is initialised with the enemy's animator before it becomes the current one. Leaving
    // the state does not bring the earlier set back.
    set->Init(*animator);
    animator->SetAnimator(*set);
}

void AlignWithTarget::Start() { enemy_ = GetComponentInParent<Enemy>(); }

void AlignWithTarget::Update() {
    auto* enemy = enemy_.Get();
    auto* target = enemy ? enemy->Target() : nullptr;
    if (!target) return;
    auto& t = GetTransform();
    const glm::vec3 d = engine::SafeNormalize(target->Position() + glm::vec3(0, 1, 0) - t.Position());
    if (d == glm::vec3(0.0f)) return;
    // An up vector parallel to the direction gives no usable rotation, so a nearly vertical look
    // takes Z as up instead.
    const glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // quatLookAt points the negative Z axis along its argument; negating the direction makes
    // positive Z, the forward used here, face the target.
    t.SetRotation(glm::quatLookAt(-d, up));
}

}  // namespace rumpus::gameplay::world::enemies
