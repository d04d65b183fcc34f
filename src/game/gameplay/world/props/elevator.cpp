/*
 * Slides a lift's doors between marks and moves the lift vertically together with the character.
 * Doors are either placed at once or tweened shut, and the tweens of Close and Move are returned
 * so that a caller can chain them. A door or panel step whose reference is unset is skipped.
 */
#include "game/gameplay/world/props/elevator.h"

#include <cmath>

#include "engine/core/field_table.h"
#include "engine/log/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::world::props {
namespace {

void PlaceAt(const engine::Ref<engine::Transform>& door, const engine::Ref<engine::Transform>& mark) {
    if (door && mark) door->SetPosition(mark->Position());
}

}  // namespace

void Elevator::OpenImmediately() {
    PlaceAt(leftDoor, leftOpen);
    PlaceAt(rightDoor, rightOpen);
}

void Elevator::CloseImmediately() {
    PlaceAt(leftDoor, leftClose);
    PlaceAt(rightDoor, rightClose);
}

engine::tween::Tween Elevator::Close() {
    auto sequence = engine::tween::NewSequence();
    // Dereferences both handles, so each call below checks its door and mark first. The mark's
    // position is read when Close is called, not when the tween plays.
    const auto slide = [this](const engine::Ref<engine::Transform>& door,
                              const engine::Ref<engine::Transform>& mark) {
        return engine::tween::Move(*door, mark->Position(), doorOpenTime)
            .SetEase(engine::tween::Ease::InOutSine);
    };
    if (leftDoor && leftClose) sequence.Join(slide(leftDoor, leftClose));
    if (rightDoor && rightClose) sequence.Join(slide(rightDoor, rightClose));
    return sequence;
}

engine::tween::Tween Elevator::Move(character::Character& character) {
    // Only x and z of this point are used; the height comes from movePoint. Each falls back to the
    // lift's own position.
    const glm::vec3 target = targetPoint ? targetPoint->Position() : GetTransform().Position();
    const float height = movePoint ? movePoint->Position().y : GetTransform().Position().y;
    auto* movement = character.Movement();
    float speed = movement ? movement->MaxSpeed() : 0.f;
    // Written as a negated comparison so that NaN is caught along with zero and negative speeds;
    // infinity needs the second test. The fallback of 1 keeps the division below finite.
    if (!(speed > 0.f) || !std::isfinite(speed)) {
        engine::Log::Warning("Elevator '{}': the character has no top speed to ride at",
                             GetGameObject().Name());
        speed = 1.f;
    }
    // Distance over speed: from height 0 to 6 at speed 3 the ride takes 2 seconds. Without a
    // movePoint the distance, and so the duration, is 0.
    const double duration = std::abs(height - GetTransform().Position().y) / speed;
    character.MoveTo(glm::vec3(target.x, height, target.z), 1.f);
    return engine::tween::MoveAxis(GetTransform(), engine::tween::Axis::Y, height, duration)
        .SetEase(engine::tween::Ease::InOutSine)
        .OnComplete([p = panel] {
            if (auto* display = p.Get()) display->Increase();
        });
}

void Elevator::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<Elevator> table{{"doorOpenTime", &Elevator::doorOpenTime}};
    table.Read(fields, *this);
    const auto point = [&](const char* key) {
        return engine::Ref<engine::Transform>(
            core::ReadObjectField<engine::Transform>(fields, key, ctx, *this));
    };
    panel = core::ReadObjectField<ElevatorPanel>(fields, "panel", ctx, *this);
    left = core::ReadObjectField<character::Entity>(fields, "left", ctx, *this);
    right = core::ReadObjectField<character::Entity>(fields, "right", ctx, *this);
    leftDoor = point("leftDoor");
    rightDoor = point("rightDoor");
    targetPoint = point("targetPoint");
    movePoint = point("movePoint");
    leftClose = point("leftClose");
    rightClose = point("rightClose");
    leftOpen = point("leftOpen");
    rightOpen = point("rightOpen");
}

}  // namespace rumpus::gameplay::world::props
