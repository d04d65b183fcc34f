#pragma once
// A baked navigation mesh and the queries on it: nearest point, path and its corners, each over
// an area mask. Main thread only (queries share one search state).
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/nav_geometry.h"

namespace engine::nav {

enum class NavPathStatus {
    Complete,  // reaches the end point
    Partial,   // ends at the reachable point nearest the end
    Invalid,   // no path: start or end far from the mesh, or nothing reachable
};

// Reused by every query that fills it.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  // start, the turns, end
};

class NavMesh {
  public:
    // Bakes geometry into a mesh. Throws NavError for bad geometry or when nothing walkable is left.
    static std::shared_ptr<NavMesh> Bake(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // How far from the mesh, per axis, a query point may lie and still find it.
    void SetSearchExtents(const glm::vec3& halfExtents) { searchExtents_ = halfExtents; }
    // Cost factor of walking through an area (1 by default, at least 1 to keep paths shortest-first).
    void SetAreaCost(int area, float cost);

    // The point of the mesh (on polygons of the mask's areas) nearest to point.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point, NavAreaMask mask = kAllAreas) const;
    // The area type under a point of the mesh, or nullopt off the mesh.
    std::optional<int> AreaAt(const glm::vec3& point) const;
    // Fills path with the corners from start to end over the mask's areas. True when a complete or
    // partial path was found; false leaves path empty with status Invalid.
    bool CalculatePath(const glm::vec3& start, const glm::vec3& end, NavAreaMask mask, NavPath& path) const;
    int PolygonCount() const;

  private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    glm::vec3 searchExtents_{2.0f, 4.0f, 2.0f};
};

}  // namespace engine::nav
