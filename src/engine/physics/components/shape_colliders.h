#pragma once
// The collider kinds. Sizes are in the object's own space and scale with its transform.
#include <vector>

#include "engine/physics/components/collider_component.h"

namespace engine::physics {

// "size": [x, y, z] (full edge lengths, default [1, 1, 1]).
class BoxCollider final : public Collider {
  public:
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    std::optional<Shape> LocalShape() const override { return BoxShape{size_ * 0.5f}; }

  private:
    glm::vec3 size_{1.0f};
};

// "radius" (0.5).
class SphereCollider final : public Collider {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    std::optional<Shape> LocalShape() const override { return SphereShape{radius_}; }

  private:
    float radius_ = 0.5f;
};

// "radius" (0.5), "height" (2, caps included), "direction" (0 x, 1 y, 2 z; default 1).
class CapsuleCollider final : public Collider {
  public:
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    int Direction() const { return direction_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    std::optional<Shape> LocalShape() const override { return CapsuleShape{radius_, height_, direction_}; }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A mesh: its convex hull ("convex": true) or, for static scenery only, the triangles themselves.
// "vertices": [[x, y, z], ...], "indices": [i, j, k, ...], "convex" (false). A non-convex mesh on
// a moving body collides as its convex hull (with a warning).
class MeshCollider final : public Collider {
  public:
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    std::optional<Shape> LocalShape() const override;

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    bool convex_ = false;
};

}  // namespace engine::physics
