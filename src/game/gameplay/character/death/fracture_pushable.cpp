/*
 * Gives each piece that has a body one impulse when its own object breaks, aimed half outwards
 * from the pieces' root and half along the hit.
 */
#include "game/gameplay/character/death/fracture_pushable.h"

#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/physics/components/rigidbody.h"

namespace rumpus::gameplay::character {

void FracturePushable::OnFractured(engine::GameObject& fractured, engine::GameObject& piecesRoot) {
    if (&fractured != &GetGameObject()) return;
    const engine::Transform& root = piecesRoot.GetTransform();
    const glm::vec3 hit = engine::SafeNormalize(direction);
    // Everything in the pieces' own space, so the throw does not depend on where they stand.
    const glm::vec3 at = root.TransformPoint(glm::vec3(0, 1, 0));
    for (auto* child : root.Children()) {
        auto* body = child->GetGameObject().GetComponent<engine::physics::Rigidbody>();
        if (!body) continue;
        const glm::vec3 out = root.TransformDirection(engine::SafeNormalize(child->LocalPosition()));
        // An outward (1, 0, 0) and a hit of (0, 0, 1) average to (0.5, 0, 0.5), which normalizes
        // to about (0.71, 0, 0.71).
        const glm::vec3 d = engine::SafeNormalize(0.5f * out + 0.5f * hit);
        body->AddForceAtPosition(d * pushForce, at, engine::physics::ForceMode::Impulse);
    }
}

}  // namespace rumpus::gameplay::character
