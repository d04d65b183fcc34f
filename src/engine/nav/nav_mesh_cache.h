#pragma once
// Baked meshes kept per level area: asking again for the same area with the same geometry and
// settings gives the cached mesh; anything changed (a rebuilt area, a moved area box) bakes anew.
#include <map>
#include <memory>
#include <string>

#include "engine/nav/nav_mesh.h"

namespace engine::nav {

class NavMeshCache {
  public:
    std::shared_ptr<NavMesh> Bake(const std::string& key, const NavGeometry& geometry,
                                  const NavBuildSettings& settings = {});
    // The mesh last baked for key, or nullptr.
    std::shared_ptr<NavMesh> Find(const std::string& key) const;
    void Invalidate(const std::string& key) { entries_.erase(key); }
    void Clear() { entries_.clear(); }
    // Bakes actually run (cache misses), for diagnostics.
    uint64_t BakeCount() const { return bakes_; }

  private:
    struct Entry {
        uint64_t geometry = 0;
        uint64_t settings = 0;
        std::shared_ptr<NavMesh> mesh;
    };
    std::map<std::string, Entry> entries_;
    uint64_t bakes_ = 0;
};

}  // namespace engine::nav
