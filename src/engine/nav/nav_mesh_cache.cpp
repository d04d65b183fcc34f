/*
 * Keeps one baked mesh per key and hands it out again while the fingerprints of both geometry and
 * settings match those stored beside it; a mismatch bakes anew and replaces the entry.
 */
#include "engine/nav/nav_mesh_cache.h"

namespace engine::nav {

std::shared_ptr<NavMesh> NavMeshCache::Bake(const std::string& key, const NavGeometry& geometry,
                                            const NavBuildSettings& settings) {
    const uint64_t g = geometry.Fingerprint(), s = settings.Fingerprint();
    if (auto it = entries_.find(key);
        it != entries_.end() && it->second.geometry == g && it->second.settings == s)
        return it->second.mesh;
    auto mesh = NavMesh::Bake(geometry, settings);  // a failed bake keeps the old entry
    ++bakes_;
    // Callers that still hold the replaced mesh keep it alive through their own shared pointer.
    entries_[key] = {g, s, mesh};
    return mesh;
}

std::shared_ptr<NavMesh> NavMeshCache::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.mesh;
}

}  // namespace engine::nav
