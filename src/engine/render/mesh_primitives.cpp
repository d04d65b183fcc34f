/*
 * Generates simple shapes by evaluating a function of (u, v) over a grid. Each maker feeds its
 * function to a Builder, which collects vertices and triangles and moves them into a Mesh at the
 * end. The function's u direction crossed with its v direction must point outwards, because the
 * grid's winding follows from it. BuiltinMesh() keeps one shared mesh per name.
 */
#include "engine/render/mesh_primitives.h"

#include <glm/gtc/constants.hpp>
#include <map>
#include <string>

namespace engine::render {
namespace {

// Good for one mesh: Finish() moves the arrays out. The vertex arrays grow together in Add(), so
// their lengths stay equal.
struct Builder {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // A grid of (columns+1) x (rows+1) vertices from point(u, v), u and v in [0, 1].
    template <typename F>
    void Grid(int columns, int rows, F point) {
        // Offsets the indices past earlier grids, so several can share one builder; the second
        // face of a box starts at vertex 4.
        auto base = static_cast<uint32_t>(positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                // Both counts must be at least 1, or this divides by zero.
                glm::vec2 uv{float(c) / columns, float(r) / rows};
                auto [p, n] = point(uv.x, uv.y);
                Add(p, n, uv);
            }
        auto stride = static_cast<uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                uint32_t i = base + r * stride + c;
                // Splits each cell into two triangles of the same winding: a 1 by 1 grid gives 0,
                // 1, 2 and 1, 3, 2.
                indices.insert(indices.end(), {i, i + 1, i + stride, i + 1, i + stride + 1, i + stride});
            }
    }
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

using PointNormal = std::pair<glm::vec3, glm::vec3>;

}  // namespace

// Faces share no vertices, 24 in all, so each keeps its flat normal and its own full UV square.
std::shared_ptr<Mesh> MakeBox(glm::vec3 size) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it so that u x v = normal (counter-clockwise front).
    const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        b.Grid(1, 1, [&](float u, float v) {
            // Stretches u and v to -1..1 around the face centre. For size (2, 4, 6) the first
            // corner of the +x face is (1, -1, 1), scaled to (1, -2, 3).
            glm::vec3 p = f[0] + f[1] * (u * 2 - 1) + f[2] * (v * 2 - 1);
            return PointNormal{p * h, f[0]};
        });
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MakePlane(float size, int cells) {
    Builder b;
    b.Grid(cells, cells, [&](float u, float v) {
        // v runs towards -z so that the front faces up; with size 10 the first vertex is (-5, 0,
        // 5).
        return PointNormal{{(u - 0.5f) * size, 0, (0.5f - v) * size}, {0, 1, 0}};
    });
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments, int rings) {
    Builder b;
    // The height includes both caps: radius 0.5 and height 2 give 0.5. A height below twice the
    // radius gives a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    // Latitude runs from the bottom pole (v = 0) to the top pole (v = 1); the two hemispheres are
    // pulled apart by the cylinder's half length.
    int latitudes = rings * 2 + 1;
    b.Grid(segments, latitudes, [&](float u, float v) {
        // Recovers the row number from v, rounding because the float product may fall just short
        // of it.
        int row = static_cast<int>(std::lround(v * latitudes));
        bool top = row > rings;
        // The equator occurs twice, and the strip between is the cylinder. With 2 rings, rows 0 to
        // 2 lie at -90, -45 and 0 degrees, and rows 3 to 5 at 0, 45 and 90.
        float phi = glm::pi<float>() * (top ? float(row - 1) / (rings * 2) : float(row) / (rings * 2)) -
                    glm::half_pi<float>();
        float theta = u * glm::two_pi<float>();
        glm::vec3 n{std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta)};
        glm::vec3 p = n * radius + glm::vec3(0, top ? half : -half, 0);
        return PointNormal{p, n};
    });
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
    Builder b;
    // The first and last columns coincide but have u = 0 and u = 1, so a texture wraps without
    // running backwards. The pole rows collapse to a point.
    b.Grid(segments, rings, [&](float u, float v) {
        float phi = glm::pi<float>() * v - glm::half_pi<float>();
        float theta = u * glm::two_pi<float>();
        glm::vec3 n{std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta)};
        return PointNormal{n * radius, n};
    });
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MakeQuad(float size) {
    Builder b;
    b.Grid(1, 1, [&](float u, float v) {
        return PointNormal{{(u - 0.5f) * size, (v - 0.5f) * size, 0}, {0, 0, 1}};
    });
    return b.Finish("Quad");
}

// Callers share the cached mesh, so editing it changes it for all of them. An unknown name gives
// null and is not cached.
std::shared_ptr<Mesh> BuiltinMesh(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    if (name == "Box")
        mesh = MakeBox();
    else if (name == "Plane")
        mesh = MakePlane();
    else if (name == "Capsule")
        mesh = MakeCapsule();
    else if (name == "Sphere")
        mesh = MakeSphere();
    else if (name == "Quad")
        mesh = MakeQuad();
    else
        return nullptr;
    cache.emplace(std::string(name), mesh);
    return mesh;
}

}  // namespace engine::render
