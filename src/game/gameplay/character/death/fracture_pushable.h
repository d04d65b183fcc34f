#pragma once
// Throws the pieces of its own object's fracture apart: each piece flies out from the middle of
// the pieces, bent towards the hit. Added at run time by the freeze and fracture deaths.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/fx/fracture_geometry.h"

namespace rumpus::gameplay::character {

class FracturePushable : public engine::Component, public engine::fx::IFractureListener {
  public:
    glm::vec3 direction{0.0f};
    float pushForce = 0.0f;

    void Init(const glm::vec3& pushDirection, float force) {
        direction = pushDirection;
        pushForce = force;
    }

    // Reports about other objects are not this one's business.
    void OnFractured(engine::GameObject& fractured, engine::GameObject& piecesRoot) override;
};

}  // namespace rumpus::gameplay::character
