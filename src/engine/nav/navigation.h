#pragma once
// The level's active navigation mesh, for the movers that ask "how do I get there".
#include <memory>
#include <optional>

#include "engine/nav/nav_mesh.h"

namespace engine::nav {

class Navigation {
  public:
    // The mesh that queries go to (nullptr: none, every query fails).
    static void SetActiveMesh(std::shared_ptr<NavMesh> mesh);
    static std::shared_ptr<NavMesh> ActiveMesh();
    // As NavMesh::CalculatePath; false (and an empty, Invalid path) without an active mesh.
    static bool CalculatePath(const glm::vec3& start, const glm::vec3& end, NavAreaMask mask, NavPath& path);
    static std::optional<glm::vec3> NearestPoint(const glm::vec3& point, NavAreaMask mask = kAllAreas);
};

}  // namespace engine::nav
