#pragma once
// Cuts a mesh in two along a plane, for the slicer and the fracture kit. A pure function of its
// inputs (no state survives a call), so cuts may run on several threads at once.
//
// How the halves stay watertight: positions are welded (exactly equal positions share an id), a
// vertex within epsilon of the plane is a cut vertex both halves share, and an edge is crossed
// once, from its lower id, so the two triangles on either side of it get the same bits. The
// section's loops are walked by those ids and capped by ear clipping, holes bridged in.
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/fx/mesh_arrays.h"

namespace engine::fx {

// Points p with dot(normal, p) + distance > 0 are on the positive side.
struct CutPlane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    // normal is normalised here; a zero normal gives the up vector.
    static CutPlane Through(const glm::vec3& point, const glm::vec3& normal);
    double SignedDistance(const glm::vec3& p) const;
};

// The plane in the space of a mesh drawn with meshToWorld (any affine matrix).
CutPlane ToMeshSpace(const CutPlane& world, const glm::mat4& meshToWorld);

struct CutOptions {
    // Vertices nearer the plane than this (mesh units) are cut vertices.
    float epsilon = 1e-5f;
    // Vertex colour of the caps when the mesh has colours.
    glm::vec4 capColor{1.0f};
};

struct CutResult {
    // Each half has a submesh per source submesh, then the cap ("inside") submesh. A half with
    // no triangle means the plane missed the mesh on that side.
    MeshArrays positive;
    MeshArrays negative;
    size_t crossings = 0;   // edge crossings made (each shared edge counts once)
    size_t loops = 0;       // section loops of the positive half, holes included
    size_t openChains = 0;  // section edges that close no loop (an open mesh): left uncapped
};

// A mesh without normals is cut with flat normals; one without UVs with zero UVs. Cap UVs are
// planar, in mesh units.
CutResult CutMesh(const MeshView& mesh, const CutPlane& plane, const CutOptions& options = {});

}  // namespace engine::fx
