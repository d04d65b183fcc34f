/*
 * Turns an enemy's throw request into a flying throwable. Throw only hands the animator a
 * callback; ThrowInternal creates and launches the object when that callback runs, which is at the
 * clip's event or, for an animator without a clip, at once. Init has to come first, because Throw
 * does nothing without an animator.
 */
#include "game/gameplay/world/enemies/abilities/thrower.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/hands/throwable.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {
namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kAimHeight = 1.5f;
}  // namespace

void Thrower::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<Thrower> table{
        {"throwable", &Thrower::throwable}, {"offset", &Thrower::offset}, {"alignAxis", &Thrower::alignAxis}};
    table.Read(fields, *this);
    if (throwable.empty()) throw engine::FieldError("\"throwable\" is required");
    holdPoint_ = core::ReadObjectField<engine::Transform>(fields, "holdPoint", ctx, *this);
}

void Thrower::Init(Enemy& enemy, ThrowAnimatorComponent& animator) {
    enemy_ = &enemy;
    animator_ = &animator;
}

void Thrower::Throw() {
    auto* animator = animator_.Get();
    if (!animator) return;
    // The callback can run long after this call, so it holds a Ref and tests it instead of
    // capturing a raw this.
    engine::Ref<Thrower> self(this);
    animator->Throw([self] {
        if (self) self->ThrowInternal();
    });
}

void Thrower::ThrowInternal() {
    auto* enemy = enemy_.Get();
    // Read at the throw moment, so the aim uses where the target stands now, not where it stood at
    // Throw.
    auto* target = enemy ? enemy->Target() : nullptr;
    if (!target) return;
    // Asked first: an enemy without a runner throws nothing rather than leave a still missile.
    engine::RoutineRunner& routines = enemy->Routines();
    engine::GameObject& object = engine::TemplateLoader::Instantiate(throwable);
    auto* thrown = object.GetComponent<hands::Throwable>();
    if (!thrown) {
        engine::GameObject::Destroy(object);
        throw engine::TemplateError("'" + throwable + "' has no Throwable on its root");
    }
    const engine::Transform& hold = holdPoint_ ? *holdPoint_ : GetTransform();
    const glm::vec3 start = hold.Position() - kUp * offset;
    // With the hold point at (0, 2, 0), offset 1 and a target at (4, 0, 0), start is (0, 1, 0) and
    // d is (4, 0.5, 0); alignAxis levels d to (4, 0, 0), and the object appears at (2, 1, 0).
    glm::vec3 d = target->Position() + kUp * kAimHeight - start;
    if (alignAxis) d.y = 0.0f;
    object.GetTransform().SetPosition(start + d * 0.5f);
    // A zero direction (the aim straight above the hand) is handed on as zero: the throwable then
    // keeps its own forward.
    thrown->Throw(engine::SafeNormalize(d), routines);
    onThrow_.Raise("Thrower::OnThrow", *thrown);
}

}  // namespace rumpus::gameplay::world::enemies
