#pragma once
// Cuts a body's mesh in two along a world plane: the Left half lies on the plane's positive
// side, the Right half on the other. Halves are welded, capped meshes with one submesh per
// source submesh plus the inside one (drawn with the piece template's inside material).
#include <memory>

#include "engine/core/transform.h"
#include "engine/fx/mesh_cut.h"
#include "engine/render/mesh.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::character {

class MeshSlicer {
  public:
    enum class MeshPart { Left = 0, Right = 1 };

    struct Halves {
        std::shared_ptr<engine::render::Mesh> left;   // null when the plane leaves nothing on that side
        std::shared_ptr<engine::render::Mesh> right;  // likewise
    };

    // plane in world space; transform places the mesh in the world.
    static Halves SliceMesh(const engine::render::Mesh& mesh, const engine::Transform& transform,
                            const engine::fx::CutPlane& plane);

    // The cut a hit makes: through the hit point, normal = d x (d turned 90 degrees about the
    // vertical), never pointing down; straight up when that vanishes (a vertical hit).
    static engine::fx::CutPlane PlaneFromHit(const HitInfo& hit);
};

}  // namespace rumpus::gameplay::character
