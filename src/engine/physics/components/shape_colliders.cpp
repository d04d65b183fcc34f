/*
 * Holds the dimensions of the collider kinds and hands them on as shapes through LocalShape.
 * Setters store the new value and then call ShapeChanged, which has to come second so that the
 * shape is taken from the new numbers. For box, sphere and capsule, Load goes through those
 * setters, so a file's values meet the same checks as the game's.
 */
#include "engine/physics/components/shape_colliders.h"

#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"

namespace engine::physics {
namespace {

// Sizes must be finite and not negative; anything else keeps the old value.
bool Usable(float v) { return std::isfinite(v) && v >= 0.0f; }

}  // namespace

// All or nothing: [2, -1, 3] leaves the three old edges in place. Zero is accepted.
void BoxCollider::SetSize(const glm::vec3& size) {
    if (!Usable(size.x) || !Usable(size.y) || !Usable(size.z)) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Load(const nlohmann::json& fields, LoadContext& ctx) {
    glm::vec3 size = size_;
    ReadVec3(fields, "size", size);
    SetSize(size);
    Collider::Load(fields, ctx);
}

void SphereCollider::SetRadius(float radius) {
    if (!Usable(radius)) return;
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Load(const nlohmann::json& fields, LoadContext& ctx) {
    float radius = radius_;
    ReadField(fields, "radius", radius);
    SetRadius(radius);
    Collider::Load(fields, ctx);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!Usable(radius)) return;
    radius_ = radius;
    ShapeChanged();
}

// The height includes both caps, so the defaults, height 2 and radius 0.5, leave a straight part
// of 2 - 2 * 0.5 = 1.
void CapsuleCollider::SetHeight(float height) {
    if (!Usable(height)) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) return;
    direction_ = axis;
    ShapeChanged();
}

// Each field is judged alone: a negative radius is ignored while a good height beside it is still
// taken.
void CapsuleCollider::Load(const nlohmann::json& fields, LoadContext& ctx) {
    float radius = radius_, height = height_;
    int direction = direction_;
    ReadField(fields, "radius", radius);
    ReadField(fields, "height", height);
    ReadField(fields, "direction", direction);
    SetRadius(radius);
    SetHeight(height);
    SetDirection(direction);
    Collider::Load(fields, ctx);
}

// Vertices and indices are replaced together because the indices refer to positions in this very
// vertex list.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

// No vertices means no shape. Vertices without indices have no triangles to offer and become a
// hull even when convex_ is false; only a non-convex mesh with indices gives a triangle mesh.
std::optional<Shape> MeshCollider::LocalShape() const {
    if (vertices_.empty()) return std::nullopt;
    if (convex_ || indices_.empty()) return ConvexHullShape{vertices_};
    return TriangleMeshShape{vertices_, indices_};
}

void MeshCollider::Load(const nlohmann::json& fields, LoadContext& ctx) {
    ReadField(fields, "convex", convex_);
    if (auto it = fields.find("vertices"); it != fields.end()) {
        // Collected in a local list, so a malformed entry throws before the old mesh is touched.
        std::vector<glm::vec3> vertices;
        for (const auto& v : *it) {
            if (!v.is_array() || v.size() != 3)
                throw TemplateError("MeshCollider \"vertices\" are [x, y, z] triples");
            vertices.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        }
        // Starts empty instead of from indices_: new vertices without "indices" must not be paired
        // with the old triangles.
        std::vector<uint32_t> indices;
        ReadField(fields, "indices", indices);
        SetMesh(std::move(vertices), std::move(indices));
    }
    Collider::Load(fields, ctx);
}

}  // namespace engine::physics
