/*
 * Builds the level's closing as one tween sequence: the character walks to its spot, the camera
 * turns to the lift's facing, the character is turned to match, the doors close and the ride
 * starts. The steps are queued up front but their callbacks run later, so character and lift are
 * checked again through handles. Without a camera the same steps run with the same waits.
 */
#include "game/gameplay/world/props/level_end_animation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/tween/tweens.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::world::props {

void LevelEndAnimation::Inject(ioc::Resolver& r) {
    if (r.IsBound<IEndCamera>()) camera_ = r.Get<IEndCamera>();
}

void LevelEndAnimation::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    static const engine::FieldTable<LevelEndAnimation> table{
        {"rotationTime", &LevelEndAnimation::rotationTime}};
    table.Read(fields, *this);
}

engine::tween::Tween LevelEndAnimation::StartEndSequence(character::Character& character, ILift& lift,
                                                         std::function<void()> onEnd) {
    engine::Ref<character::Character> walker(&character);
    // The lift is a component of the area: held by handle, so a destroyed area is seen as gone.
    engine::Ref<engine::Component> rideOwner(dynamic_cast<engine::Component*>(&lift));
    ILift* ride = &lift;
    auto* target = lift.TargetPoint();
    const glm::vec3 forward = lift.Facing();
    const glm::vec3 spot = target ? target->Position() : character.GetTransform().Position();
    auto camera = camera_;
    auto sequence = engine::tween::NewSequence();
    sequence.AppendCallback([camera] {
        if (camera) camera->StopLooking();
    });
    sequence.Append(character.MoveTo(spot, 0.2f));
    sequence.AppendCallback([camera] {
        if (camera) camera->ResetLook();
    });
    // The turn is made when its step comes, from wherever the camera then looks.
    sequence.AppendCallback([camera, forward, time = rotationTime] {
        if (camera) camera->Rotate(forward, time);
    });
    // Rotate gives back nothing to wait on, so this interval holds the sequence for the same time;
    // without it the character would take a heading the camera had not reached yet.
    sequence.AppendInterval(rotationTime);
    sequence.AppendCallback([camera, walker, forward] {
        auto* c = walker.Get();
        if (!c) return;
        // Only the camera's heading: its downward tilt would lean the character over.
        glm::vec3 look = camera && camera->Forward() ? *camera->Forward() : forward;
        look.y = 0;
        // A camera looking straight down, (0, -1, 0), has no heading left once y is cleared, and
        // normalising a zero vector would give NaN.
        if (glm::dot(look, look) < 1e-8f) look = forward;
        // By default quatLookAt turns local -Z towards its argument, so the negation points +Z
        // along the look.
        const glm::quat facing = glm::quatLookAt(-glm::normalize(look), glm::vec3(0, 1, 0));
        c->GetTransform().SetRotation(facing);
        if (auto* body = c->GetComponent<engine::physics::Rigidbody>()) body->SetRotation(facing);
    });
    sequence.Append(lift.Close());
    sequence.AppendCallback([walker, rideOwner, ride] {
        // The ride is started but not appended, so onEnd follows without waiting for arrival. The
        // raw ride pointer is used only after rideOwner shows the lift still exists.
        if (walker && rideOwner) ride->Move(*walker);
    });
    sequence.AppendCallback(std::move(onEnd));
    return sequence;
}

}  // namespace rumpus::gameplay::world::props
