/*
 * Keeps a local pose per object and derives the world pose from it on demand. Local setters store
 * their value and mark the subtree dirty; the next world read cleans the transform, cleaning its
 * ancestors first. World setters convert into the parent's space and go through the local ones.
 * Reparenting moves the object between child lists or scene roots and can recompute the local pose
 * so that the world pose stays.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template_loader.h"

namespace engine {

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    // Kept at unit length, because the conversion to a matrix in Clean assumes it.
    localRotation_ = glm::normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    localScale_ = scale;
    MarkDirty();
}

namespace {
// Yaw (y), then pitch (x), then roll (z): the order cameras and characters expect.
glm::quat FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts on a vector first, so roll is applied before pitch and pitch
    // before yaw.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
glm::vec3 ToEuler(const glm::quat& q) {
    // Inverse of FromEuler (Y-X-Z intrinsic).
    glm::mat3 m = glm::mat3_cast(q);
    // Column 2, row 1 holds -sin(pitch): a pitch of 30 degrees gives -0.5 there, so sx is 0.5.
    // Rounding can push it just past 1, where asin would return NaN, hence the clamp.
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and can't be
    // told apart. Roll is then set to zero and yaw takes the whole turn.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    // Negative angles move up by a full turn: -90 is reported as 270.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}
}  // namespace

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::Clean() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        // LocalToWorld must come first: it cleans the parent, so the parent's cached rotation and
        // scale read directly below are up to date.
        world_ = parent_->LocalToWorld() * local;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) Clean();
    return world_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }
glm::quat Transform::Rotation() const {
    if (dirty_) Clean();
    return worldRotation_;
}
glm::vec3 Transform::LossyScale() const {
    if (dirty_) Clean();
    return lossyScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)) : p);
}
void Transform::SetRotation(const glm::quat& r) {
    // World rotation is parent * local, so the parent's inverse has to stand on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}
glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    // A target at the transform's own position gives no direction to normalize; the rotation is
    // left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAt looks down -Z; objects here face +Z.
    SetRotation(glm::quatLookAt(-glm::normalize(dir), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::MarkDirty() {
    // Already dirty: so is the whole subtree, and nobody has read the version since it last moved
    // on (reading it cleans), so no observer can miss this change.
    if (dirty_) return;
    dirty_ = true;
    // Counts changes from clean to dirty, so several setters in a row with no read between them
    // add one.
    ++version_;
    for (auto* c : children_.Items()) c->MarkDirty();
}

uint64_t Transform::Version() const {
    // A clean transform is one the next change of it or of an ancestor reaches again.
    if (dirty_) Clean();
    return version_;
}

void Transform::DetachFromParent() {
    // Leaves the transform in neither a child list nor the scene's roots; SetParent must link it
    // again.
    if (parent_) {
        parent_->children_.Remove(this);
        parent_ = nullptr;
    } else if (auto* scene = GetGameObject().GetScene()) {
        scene->RemoveRoot(&GetGameObject());
    }
}

namespace {

// Splits an affine matrix into position, rotation and scale. A reflection stays in the scale as a
// negative value on one axis (the one given). Shear, which a non-uniformly scaled parent can add,
// is dropped. False when an axis has no length.
bool Decompose(const glm::mat4& m, int flipAxis, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) {
    glm::mat3 linear(m);
    scale = glm::vec3(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]));
    if (!(std::min({scale.x, scale.y, scale.z}) > 1e-12f)) return false;
    // A negative determinant means the axes are mirrored. For a scale of (-2, 1, 1) the lengths
    // give (2, 1, 1); flipping x restores -2, and dividing column (-2, 0, 0) by it yields (1, 0,
    // 0), leaving a proper rotation.
    if (glm::determinant(linear) < 0.0f) scale[flipAxis] = -scale[flipAxis];
    glm::mat3 r(linear[0] / scale.x, linear[1] / scale.y, linear[2] / scale.z);
    r[0] = glm::normalize(r[0]);
    // Removes the part of the y axis that lies along x, then rebuilds z at right angles to both,
    // which is where shear is lost.
    r[1] = glm::normalize(r[1] - glm::dot(r[1], r[0]) * r[0]);
    r[2] = glm::cross(r[0], r[1]);
    position = glm::vec3(m[3]);
    rotation = glm::normalize(glm::quat_cast(r));
    return true;
}

}  // namespace

void Transform::SetAsLastSibling() {
    // A root has no child list to be reordered in, so nothing happens.
    if (!parent_) return;
    parent_->children_.Remove(this);
    parent_->children_.Add(this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would keep the walks up the parents, as in Root, from ever ending. IsChildOf doesn't
    // count the transform itself, hence the separate test.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::invalid_argument("A transform cannot become a child of itself or of its descendant");
    GameObject& object = GetGameObject();
    // Copied before relinking, since the cached matrix is recomputed once the parent changes. This
    // read also cleans the transform, so MarkDirty below takes effect.
    const glm::mat4 world = LocalToWorld();
    const bool wasActive = object.ActiveInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.Add(this);
        object.MoveToScene(parent->GetGameObject().scene_);
    } else if (auto* scene = object.GetScene()) {
        scene->AddRoot(&object);
    }
    if (worldPositionStays) {
        const glm::mat4 parentWorld = parent ? parent->LocalToWorld() : glm::mat4(1.0f);
        // A parent without volume (a zero scale) has no inverse: the local pose stays.
        if (std::abs(glm::determinant(glm::mat3(parentWorld))) > 1e-18f) {
            const glm::mat4 local = glm::inverse(parentWorld) * world;
            const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
            // Puts a reflection on the axis the parent mirrors. Under a parent scaled (1, -1, 1),
            // an unrotated object gets local scale (1, -1, 1) and no rotation; flipping x instead
            // would need a half turn about z.
            const int flipAxis = parentScale.x < 0 ? 0 : parentScale.y < 0 ? 1 : parentScale.z < 0 ? 2 : 0;
            if (!Decompose(local, flipAxis, localPosition_, localRotation_, localScale_))
                localPosition_ = glm::vec3(local[3]);  // a flattened object keeps its rotation and scale
        }
    }
    MarkDirty();
    // Comes last, so callbacks run by the world see the finished hierarchy and pose. Nothing is
    // reported when the effective active state is the same under the new parent.
    if (wasActive != object.ActiveInHierarchy() && Engine::HasCurrent())
        Engine::Current().GetWorld().OnActiveChanged(object);
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (auto* c : children_.Items()) {
        if (c->GetGameObject().Name() == head) {
            if (slash == std::string_view::npos) return c;
            // A failed search below one match goes on to the next sibling of the same name, so
            // "a/b" is found even if only the second "a" has a "b".
            if (auto* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (auto* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::Load(const nlohmann::json& fields, LoadContext&) {
    ReadVec3(fields, "position", localPosition_);
    glm::vec3 euler(0.0f);
    // Without this check, a missing rotation would be overwritten by the one built from zero
    // angles.
    if (fields.contains("rotation")) {
        ReadVec3(fields, "rotation", euler);
        localRotation_ = FromEuler(euler);
    }
    ReadVec3(fields, "scale", localScale_);
    MarkDirty();
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negation are the same rotation, hence the absolute value; the cap keeps
    // rounding from giving acos a value above 1. A dot product of 0.7071 gives 45 degrees, doubled
    // to 90.
    float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

bool ApproximatelyEqual(const glm::quat& a, const glm::quat& b, float toleranceDegrees) {
    return AngleBetween(a, b) <= toleranceDegrees;
}

}  // namespace engine
