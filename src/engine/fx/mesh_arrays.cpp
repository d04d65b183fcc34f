/*
 * Measures, moves and converts plain triangle arrays, and builds views whose spans point into a
 * mesh instead of holding copies.
 */
#include "engine/fx/mesh_arrays.h"

namespace engine::fx {

size_t MeshArrays::TriangleCount() const {
    size_t n = 0;
    // Rounded down per submesh, so 7 indices count as 2 triangles and leftovers of two submeshes
    // never join up.
    for (const auto& s : submeshes) n += s.size() / 3;
    return n;
}

render::Bounds MeshArrays::GetBounds() const {
    render::Bounds b;
    // Goes through the indices, so a vertex that no triangle uses does not widen the box.
    for (const auto& s : submeshes)
        for (uint32_t i : s) b.Encapsulate(positions[i]);
    return b;
}

void MeshArrays::Translate(const glm::vec3& offset) {
    for (auto& p : positions) p += offset;
}

std::shared_ptr<render::Mesh> MeshArrays::ToMesh(std::string name) const {
    auto mesh = std::make_shared<render::Mesh>(std::move(name));
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(uvs);
    mesh->SetColors(colors);
    mesh->SetSubMeshCount(submeshes.size());
    for (size_t s = 0; s < submeshes.size(); ++s) mesh->SetTriangles(submeshes[s], s);
    mesh->RecalculateBounds();
    return mesh;
}

MeshView MeshView::Of(const render::Mesh& m) {
    MeshView v;
    v.positions = m.Vertices();
    v.normals = m.Normals();
    v.uvs = m.UVs();
    v.colors = m.Colors();
    v.submeshes = m.SubMeshes();
    return v;
}

}  // namespace engine::fx
