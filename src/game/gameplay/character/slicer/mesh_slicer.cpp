/*
 * Splits a mesh by a world plane and derives that plane from the direction and point of a hit.
 */
#include "game/gameplay/character/slicer/mesh_slicer.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace rumpus::gameplay::character {

MeshSlicer::Halves MeshSlicer::SliceMesh(const engine::render::Mesh& mesh, const engine::Transform& transform,
                                         const engine::fx::CutPlane& plane) {
    // The vertices are in mesh space, so the plane is brought there instead of moving each vertex.
    const auto local = engine::fx::ToMeshSpace(plane, transform.LocalToWorld());
    auto cut = engine::fx::CutMesh(engine::fx::MeshView::Of(mesh), local);
    Halves out;
    if (!cut.positive.Empty()) out.left = cut.positive.ToMesh(mesh.Name() + " (left)");
    if (!cut.negative.Empty()) out.right = cut.negative.ToMesh(mesh.Name() + " (right)");
    return out;
}

engine::fx::CutPlane MeshSlicer::PlaneFromHit(const HitInfo& hit) {
    const glm::vec3 d = hit.direction;
    const glm::vec3 r = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * d;
    const glm::vec3 c = glm::cross(d, r);
    glm::vec3 normal(c.x, std::abs(c.y), c.z);
    // A level hit (0,0,1) gives r (1,0,0) and normal (0,1,0), a flat cut. For (0,-1,0) r equals d
    // and the product vanishes. The negated test also catches NaN.
    if (!(glm::dot(normal, normal) >= 1e-10f)) normal = glm::vec3(0, 1, 0);
    return engine::fx::CutPlane::Through(hit.hitPoint, normal);
}

}  // namespace rumpus::gameplay::character
