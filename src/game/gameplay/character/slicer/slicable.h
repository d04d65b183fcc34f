#pragma once
// A body that falls apart in two pieces along a plane. Added at run time to the object of the
// body's renderer; the pieces are made from a template (a mesh filter, a mesh renderer, a mesh
// collider, a rigid body and a Pushable; whatever it lacks is added) and take the body's place.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/fx/mesh_cut.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace rumpus::gameplay::character {

class Slicable : public engine::Component {
  public:
    // Shrinks the renderer's object to 0.66 of its scale, then bakes the current pose (in the
    // renderer's space, so the pieces, which copy that scale, show the body at its full size).
    void Init(engine::render::SkinnedMeshRenderer& renderer, std::string pieceTemplate, float pushForce);
    void Init(engine::render::MeshFilter& filter, engine::render::MeshRenderer& renderer,
              std::string pieceTemplate, float pushForce);

    // Makes the Left piece, then the Right one (a side the plane leaves empty gets none), pushes
    // both away from the body's front with pushForce, and deactivates this object. Each piece has
    // the whole mass; with a physics world, each piece's inertia comes from its hull. Returns the
    // pieces made.
    std::vector<engine::GameObject*> Slice(const engine::fx::CutPlane& plane, float mass,
                                           engine::physics::PhysicsSystem* physics);

    const std::shared_ptr<engine::render::Mesh>& GetMesh() const { return mesh_; }

  private:
    engine::GameObject& MakePiece(std::shared_ptr<engine::render::Mesh> mesh, float mass,
                                  engine::physics::PhysicsSystem* world);

    std::string template_;
    float pushForce_ = 0.0f;
    std::shared_ptr<engine::render::Mesh> mesh_;
    std::vector<std::shared_ptr<engine::render::Material>> materials_;
};

}  // namespace rumpus::gameplay::character
