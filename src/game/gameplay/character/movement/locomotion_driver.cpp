/*
 * Polls the parent movement's velocity each frame and starts a transition on animation layer 0
 * only when the idle or walk choice changes, or when none has been made yet.
 */
#include "game/gameplay/character/movement/locomotion_driver.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "game/gameplay/character/movement/character_movement.h"

namespace rumpus::gameplay::character {

void LocomotionDriver::Load(const nlohmann::json& fields, engine::LoadContext&) {
    if (auto it = fields.find("idle"); it != fields.end()) idle = engine::anim::Transition::FromJson(*it);
    if (auto it = fields.find("walk"); it != fields.end()) walk = engine::anim::Transition::FromJson(*it);
    engine::ReadField(fields, "walkSpeed", walkSpeed);
}

void LocomotionDriver::Start() { movement_ = GetComponentInParent<CharacterMovement>(); }

void LocomotionDriver::Play(bool walking) {
    auto* animator = GetComponentInChildren<engine::anim::Animator>();
    // Leaves playing_ false, so Update tries again next frame until an animator exists.
    if (!animator) return;
    const auto& transition = walking ? walk : idle;
    if (transition.clip) animator->Play(transition, 0);
    walking_ = walking;
    playing_ = true;
}

void LocomotionDriver::Update() {
    auto* movement = movement_.Get();
    if (!movement) return;
    const glm::vec3 v = movement->Velocity();
    // Squares on both sides spare a root, and y is left out so falling isn't walking. At 0.3, x
    // 0.2 and z 0.25 give 0.1025 > 0.09: walk.
    const bool walking = v.x * v.x + v.z * v.z > walkSpeed * walkSpeed;
    if (!playing_ || walking != walking_) Play(walking);
}

}  // namespace rumpus::gameplay::character
