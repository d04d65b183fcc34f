#pragma once
// Breaks a closed mesh into pieces by repeated plane cuts: the largest piece is cut next, by a
// plane through a point near its middle with a random normal. Seeded, and a pure function of
// its inputs, so it may run on a pool thread and gives the same pieces every time.
#include <cstdint>
#include <vector>

#include "engine/fx/mesh_arrays.h"

namespace engine::fx {

struct FractureRecipe {
    int pieces = 10;
    // Planes tried per cut; the one that halves the piece most evenly is kept.
    int iterations = 1;
    uint64_t seed = 1;
};

// Pieces in the mesh's space, each with a submesh per source submesh and one inside submesh
// (the last). Fewer pieces than asked when the mesh is too small to cut further.
std::vector<MeshArrays> FractureMesh(const MeshView& mesh, const FractureRecipe& recipe);

}  // namespace engine::fx
