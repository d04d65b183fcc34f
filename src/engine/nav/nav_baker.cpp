/*
 * Collects the box colliders at and below an object, bakes them through a cache shared by all
 * bakers and publishes the result as the active mesh. OnEnable either republishes the mesh it
 * holds or calls Rebake, which gathers, bakes and publishes; OnDisable withdraws the mesh. mesh_
 * survives disabling, which lets a later enable skip the bake.
 */
#include "engine/nav/nav_baker.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/nav/navigation.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"

namespace engine::nav {

NavMeshCache& NavBaker::Cache() {
    static NavMeshCache cache;
    return cache;
}

NavBuildSettings NavBaker::DefaultSettings() {
    NavBuildSettings s;
    s.agentRadius = 0.4f;
    s.agentHeight = 1.8f;
    return s;
}

void NavBaker::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<NavBaker> table{{"key", &NavBaker::key}};
    table.Read(fields, *this);
    ReadField(fields, "agentRadius", settings.agentRadius);
    ReadField(fields, "agentHeight", settings.agentHeight);
    ReadField(fields, "agentMaxClimb", settings.agentMaxClimb);
    ReadField(fields, "cellSize", settings.cellSize);
}

std::string NavBaker::CacheKey() const { return key.empty() ? GetGameObject().Name() : key; }

NavGeometry NavBaker::CollectGeometry() const {
    NavGeometry geometry;
    // Moving bodies (the character, crates) are not ground to walk on.
    for (auto* box : GetGameObject().GetComponentsInChildren<physics::BoxCollider>()) {
        if (!box->Enabled() || box->IsTrigger() || box->GetComponentInParent<physics::Rigidbody>()) continue;
        // AddBox wants half extents, so a size of 2 is passed as 1; the matrix carries the
        // object's placement.
        geometry.AddBox(box->GetTransform().LocalToWorld(), box->Center(), box->Size() * 0.5f);
    }
    return geometry;
}

void NavBaker::Rebake() {
    auto geometry = CollectGeometry();
    // Dropped first, so that empty geometry or a NavError leaves null, which then replaces the old
    // active mesh while callbacks are received.
    mesh_.reset();
    if (geometry.indices.empty()) {
        Log::Warning("NavBaker {}: no static box colliders to bake", CacheKey());
    } else {
        try {
            mesh_ = Cache().Bake(CacheKey(), geometry, settings);
        } catch (const NavError& e) {
            Log::Error("NavBaker {}: {}", CacheKey(), e.what());
        }
    }
    if (ReceivesCallbacks()) Navigation::SetActiveMesh(mesh_);
}

void NavBaker::OnEnable() {
    // Reuse holds only while the cache has this very mesh under the key; a different one there
    // leads to a rebake. The colliders are not compared, so moved scenery needs a call to Rebake.
    if (mesh_ && Cache().Find(CacheKey()) == mesh_)
        Navigation::SetActiveMesh(mesh_);
    else
        Rebake();
}

void NavBaker::OnDisable() {
    // Another baker enabled since then keeps its mesh.
    if (mesh_ && Navigation::ActiveMesh() == mesh_) Navigation::SetActiveMesh(nullptr);
}

void RegisterComponents() { Registry::Register<NavBaker>("NavBaker"); }

}  // namespace engine::nav
