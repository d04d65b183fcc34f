#pragma once
// Ready-made meshes, centred on the origin, with normals and UVs. Shared instances by name for
// scene data ("Box", "Plane", "Capsule", "Sphere", "Quad").
#include <memory>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine::render {

std::shared_ptr<Mesh> MakeBox(glm::vec3 size = glm::vec3(1));
// A square in the XZ plane facing +Y.
std::shared_ptr<Mesh> MakePlane(float size = 10.0f, int cells = 1);
// Along Y: total height includes both caps.
std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A square in the XY plane facing +Z (-Z is its back).
std::shared_ptr<Mesh> MakeQuad(float size = 1.0f);

// The shared primitive of that name with default sizes, or nullptr for an unknown name.
std::shared_ptr<Mesh> BuiltinMesh(std::string_view name);

}  // namespace engine::render
