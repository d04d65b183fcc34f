/*
 * Keeps one mesh for the whole process in a function-local static and forwards path and
 * nearest-point queries to it, answering with failure while none is set.
 */
#include "engine/nav/navigation.h"

namespace engine::nav {
namespace {

std::shared_ptr<NavMesh>& Active() {
    static std::shared_ptr<NavMesh> mesh;
    return mesh;
}

}  // namespace

void Navigation::SetActiveMesh(std::shared_ptr<NavMesh> mesh) { Active() = std::move(mesh); }

std::shared_ptr<NavMesh> Navigation::ActiveMesh() { return Active(); }

bool Navigation::CalculatePath(const glm::vec3& start, const glm::vec3& end, NavAreaMask mask,
                               NavPath& path) {
    if (const auto& mesh = Active()) return mesh->CalculatePath(start, end, mask, path);
    // A caller may pass in a used path, so corners from an earlier query are dropped here.
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    return false;
}

std::optional<glm::vec3> Navigation::NearestPoint(const glm::vec3& point, NavAreaMask mask) {
    if (const auto& mesh = Active()) return mesh->NearestPoint(point, mask);
    return std::nullopt;
}

}  // namespace engine::nav
