#pragma once
// NavBaker: bakes the static box colliders at and below its object into a navigation mesh and
// makes that mesh the active one while the component is enabled. Bakes go through one shared
// cache under the component's key, so showing the same level area again with unchanged geometry
// reuses its mesh. Fields (JSON): "key" (the cache key; the object's name when empty),
// "agentRadius" (0.4), "agentHeight" (1.8), "agentMaxClimb" (0.4), "cellSize" (0.2).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_cache.h"

namespace engine::nav {

class NavBaker final : public Component {
  public:
    std::string key;
    NavBuildSettings settings = DefaultSettings();

    // The mesh baked when the component was last enabled, or nullptr (nothing walkable: logged).
    const std::shared_ptr<NavMesh>& Mesh() const { return mesh_; }
    // The geometry that a bake would read now: solid box colliders without a body.
    NavGeometry CollectGeometry() const;
    // Bakes again (after the scenery below moved) and, while enabled, activates the new mesh.
    void Rebake();

    static NavMeshCache& Cache();
    static NavBuildSettings DefaultSettings();

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string CacheKey() const;
    std::shared_ptr<NavMesh> mesh_;
};

void RegisterComponents();

}  // namespace engine::nav
