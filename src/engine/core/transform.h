#pragma once
// Position, rotation and scale of an object relative to its parent. Every GameObject has one.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ordered_list.h"

namespace engine {

class Transform final : public Component {
  public:
    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    // All three at once, marking the subtree once: what an animator writes per bone per frame.
    void SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    // Euler angles in degrees (x, y, z applied in the order z, x, y as is usual for cameras).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    // Objects face +Z with +Y up in a right-handed world, so their right-hand side (and the
    // screen's right for a camera) is -X: Right() is that side, not the local +X axis.
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(-1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // In sibling order; valid until the children next change.
    const std::vector<Transform*>& Children() const { return children_.Items(); }
    size_t ChildCount() const { return children_.Size(); }
    Transform* GetChild(size_t i) const { return children_.Items().at(i); }
    // Moves it behind its siblings: drawn after them, so on top in the UI.
    void SetAsLastSibling();
    // The child (or deeper descendant with "a/b") of that name, or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& Root();
    // Differs from every value read before whenever this transform or an ancestor has changed
    // since; lets caches know when to refresh.
    uint64_t Version() const;

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  private:
    friend class World;
    friend class GameObject;
    friend class Scene;
    struct Place {
        size_t& operator()(Transform& t) const { return t.place_; }
    };
    void MarkDirty();
    void DetachFromParent();
    void Clean() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    OrderedList<Transform, Place> children_;
    size_t place_ = 0;  // among the parent's children, or among the scene's roots
    // World pose, computed when read. A dirty transform's whole subtree is dirty too, so marking
    // stops at the first dirty one.
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
};

// Angle between two rotations in degrees, for comparisons that must tolerate float noise.
float AngleBetween(const glm::quat& a, const glm::quat& b);
bool ApproximatelyEqual(const glm::quat& a, const glm::quat& b, float toleranceDegrees = 0.01f);

}  // namespace engine
