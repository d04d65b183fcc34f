#pragma once
// Scene queries: rays, sphere sweeps and overlaps, each against a layer mask.
#include <glm/glm.hpp>

#include "engine/physics/layers.h"
#include "engine/physics/physics_types.h"

namespace engine::physics {

struct QueryFilter {
    LayerMask mask = kAllLayers;
    bool includeTriggers = false;
    BodyId ignoreBody;  // e.g. the shooter's own body
};

struct QueryHit {
    ColliderId collider;
    BodyId body;             // null for static colliders
    glm::vec3 point{0.0f};   // world space
    glm::vec3 normal{0.0f};  // surface normal at the point (a sweep that starts inside: -direction)
    float distance = 0.0f;   // along the query direction; 0 for shapes overlapped at the start
    bool initialOverlap = false;
};

}  // namespace engine::physics
