#pragma once
// Collider: the base of the shape components. A collider belongs to the nearest enabled
// Rigidbody on its object or an ancestor (moving with it), else it is static scenery. Its layer
// is its GameObject's layer. Fields (JSON) shared by every kind: "isTrigger" (false),
// "center" ([0,0,0], in the object's own space), "friction" (0.6), "bounciness" (0),
// "enabled" (true).
#include <optional>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/system_list.h"

namespace engine::physics {

class Rigidbody;
class PhysicsSystem;
class PhysicsWorld;

class Collider : public Component {
  public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The body this collider moves with, or nullptr for static scenery.
    Rigidbody* AttachedRigidbody() const;
    // The point of the collider closest to point (point itself when inside). Without a world
    // collider (disabled, or no physics running) the point comes back unchanged.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // World bounds, or nullopt without a world collider.
    std::optional<Bounds> WorldBounds() const;
    // The world id while the collider is in the world, else null.
    ColliderId PhysicsId() const;

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;
    ~Collider() override;

  protected:
    Collider() = default;
    // The geometry in the object's own space, centred on Center(), before scaling; nullopt when
    // there is nothing to collide with yet (a mesh collider without a mesh).
    virtual std::optional<Shape> LocalShape() const = 0;
    // Subclasses call this when their geometry changed.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsSystem;
    // Creates, updates or moves the world collider to match the component (PhysicsSystem).
    void Sync(PhysicsSystem& system);
    void DestroyWorldCollider();
    PhysicsWorld* LiveWorld() const;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // What the world collider was last built from.
    ColliderId collider_;
    BodyId body_;
    uint64_t systemSerial_ = 0;
    uint64_t transformVersion_ = 0;
    uint64_t bodyVersion_ = 0;
    uint64_t shapeRevision_ = 1;
    uint64_t builtRevision_ = 0;
    glm::vec3 builtScale_{1.0f};
    ListPlace systemPlace_;
};

}  // namespace engine::physics
