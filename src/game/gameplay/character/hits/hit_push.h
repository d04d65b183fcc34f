#pragma once
// The push a hit gives a physics body: an instant velocity change of direction × pushForce ÷ mass
// at the hit point. Loose props, ragdolls and pieces all push through here, so nothing
// non-finite ever reaches the physics world.
#include <string_view>

#include "engine/physics/components/rigidbody.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::character {

// Whether the body was pushed. No push, with a warning naming `who`, for a missing body, a mass
// that is not above zero, or a hit point that is not a finite world point; no push (silently)
// for a zero direction or force (a point-blank kick has no direction).
bool PushBody(engine::physics::Rigidbody* body, const HitInfo& hit, std::string_view who);

}  // namespace rumpus::gameplay::character
