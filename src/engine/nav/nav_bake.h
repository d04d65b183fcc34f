#pragma once
// Internal to engine/nav: baking (nav_bake.cpp) hands the mesh (nav_mesh.cpp) one tile in the
// navigation library's binary form, so the two halves share no library types.
#include <vector>

#include "engine/nav/nav_geometry.h"

namespace engine::nav::detail {

// Throws NavError for bad geometry or settings, or when nothing walkable is left.
std::vector<unsigned char> BakeTileData(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine::nav::detail
