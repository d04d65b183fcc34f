/*
 * Mirrors each collider component into the physics world. Enabling registers it with the current
 * PhysicsSystem, and Sync then creates the world collider or updates it, comparing stored versions
 * and revisions to skip work when nothing changed. Setters record the new value, and geometry
 * changes raise a revision and mark the system as changed. Disabling only switches the world
 * collider off; destruction removes it. The stored id counts only while LiveWorld confirms that it
 * belongs to the running system.
 */
#include "engine/physics/components/collider_component.h"

#include <cmath>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/physics_system.h"

namespace engine::physics {
namespace {

// Positions may differ by 1e-6 on each axis. The absolute value of the dot product is used because
// q and -q are the same rotation.
bool SamePose(const Pose& a, const Pose& b) {
    constexpr float kEpsilon = 1e-6f;
    return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), glm::vec3(kEpsilon))) &&
           std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - kEpsilon;
}

}  // namespace

void Collider::SetTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    // Without a live world collider only the field changes, and Sync reads it when it creates one.
    if (auto* w = LiveWorld()) w->SetTrigger(collider_, isTrigger);
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!IsFinite(center)) return;
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Sync compares this with the revision it last built from; they start at 1 and 0, so a new
    // component counts as changed.
    ++shapeRevision_;
    if (auto* system = PhysicsSystem::Current()) system->MarkChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The search starts at the collider's own object. A disabled Rigidbody is passed over, so one
    // further up can still take the collider.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* rb = t->GetGameObject().GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled())
            return rb;
    return nullptr;
}

PhysicsWorld* Collider::LiveWorld() const {
    auto* system = PhysicsSystem::Current();
    // The serial is compared first: an id given out by an earlier system could otherwise match an
    // unrelated collider in the present world.
    if (!system || system->Serial() != systemSerial_ || !system->World().IsValid(collider_)) return nullptr;
    return &system->World();
}

ColliderId Collider::PhysicsId() const { return LiveWorld() ? collider_ : ColliderId{}; }

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    // Applies pending changes first, so a collider moved or resized since the last step answers
    // from its new state.
    if (auto* system = PhysicsSystem::Current()) system->SyncIfChanged();
    auto* w = LiveWorld();
    if (!w || !w->IsEnabled(collider_)) return point;
    return w->ClosestPoint(collider_, point);
}

std::optional<Bounds> Collider::WorldBounds() const {
    if (auto* system = PhysicsSystem::Current()) system->SyncIfChanged();
    auto* w = LiveWorld();
    if (!w) return std::nullopt;
    return w->WorldBounds(collider_);
}

void Collider::OnEnable() {
    if (auto* system = PhysicsSystem::Current())
        system->Add(*this);
    else
        Log::Warning("{} on '{}' stays inert: no physics system is running", TypeName(),
                     GetGameObject().Name());
}

void Collider::OnDisable() {
    // Kept in the world, switched off: its pairs end with exits, and enabling it again starts afresh.
    if (auto* w = LiveWorld()) w->SetEnabled(collider_, false);
    // Also before the world has built it: otherwise the next step would build it switched on.
    // Leaving a list it is not on (another system's) does nothing.
    if (auto* system = PhysicsSystem::Current()) system->Remove(*this);
}

void Collider::OnDestroy() {
    // The ends of this collider's pairs (queued by OnDisable, or by its body going first) while
    // this component still exists to be named in them.
    if (auto* system = PhysicsSystem::Current(); system && system->Serial() == systemSerial_)
        system->DeliverPendingEnds();
}

Collider::~Collider() {
    DestroyWorldCollider();
    if (auto* system = PhysicsSystem::Current()) system->Remove(*this);
}

void Collider::DestroyWorldCollider() {
    if (LiveWorld()) PhysicsSystem::Current()->DestroyCollider(collider_);
    // Cleared even when there was no live world, so that the next Sync takes the creation path.
    collider_ = {};
}

void Collider::Sync(PhysicsSystem& system) {
    PhysicsWorld& world = system.World();
    Rigidbody* rb = AttachedRigidbody();
    // A Rigidbody with no world body yet gives a null id, and the collider is then placed as
    // static.
    BodyId body = rb ? rb->PhysicsId() : BodyId{};
    // The body is fixed when a world collider is created, so a change of owner means destroying it
    // and creating another below.
    if (collider_ && (systemSerial_ != system.Serial() || !world.IsValid(collider_) || body != body_)) {
        DestroyWorldCollider();
    }
    const Transform& t = GetTransform();
    const Transform* bodyTransform = rb && body ? &rb->GetTransform() : nullptr;
    const uint64_t tv = t.Version(), bv = bodyTransform ? bodyTransform->Version() : 0;
    const int layer = GetGameObject().Layer();
    const glm::vec3 scale = t.LossyScale();
    const bool shapeDirty = builtRevision_ != shapeRevision_ || scale != builtScale_;
    // The enabled test matters: a component switched off and on again may have changed nothing
    // else, yet its world collider still has to be turned back on.
    if (collider_ && world.IsEnabled(collider_) && !shapeDirty && tv == transformVersion_ &&
        bv == bodyVersion_ && layer == world.Layer(collider_))
        return;

    Pose worldPose(t.TransformPoint(center_), t.Rotation());
    // The pose relative to the body is the inverse body pose times the world pose: with an
    // unrotated body at x = 10 and the collider at x = 12, the local x is 2. Scale is not part of
    // it and goes into the shape instead.
    Pose local = bodyTransform
                     ? Pose(bodyTransform->Position(), bodyTransform->Rotation()).Inverse() * worldPose
                     : worldPose;
    auto shapeFor = [&]() -> std::optional<Shape> {
        auto shape = LocalShape();
        if (!shape) return std::nullopt;
        if (body && !IsConvex(*shape)) {
            Log::Warning("{} on '{}' moves with a body: it collides as its convex hull", TypeName(),
                         GetGameObject().Name());
            // Keeps just the vertices. std::get relies on a triangle mesh being the only
            // non-convex kind; another kind would throw an exception the catch below does not
            // handle.
            shape = ConvexHullShape{std::get<TriangleMeshShape>(*shape).vertices};
        }
        return ScaledShape(*shape, scale);
    };
    try {
        if (!collider_) {
            auto shape = shapeFor();
            // Nothing is recorded, so the next Sync asks for a shape again.
            if (!shape) return;
            ColliderDef def;
            def.shape = std::move(*shape);
            def.localPose = local;
            def.layer = layer;
            def.isTrigger = isTrigger_;
            def.friction = friction_;
            def.restitution = bounciness_;
            def.userData = PackObjectId(Id());
            collider_ = world.CreateCollider(body, def);
            body_ = body;
            systemSerial_ = system.Serial();
        } else {
            world.SetEnabled(collider_, true);
            if (shapeDirty) {
                auto shape = shapeFor();
                if (!shape) return DestroyWorldCollider();
                world.SetShape(collider_, *shape);
            }
            if (layer != world.Layer(collider_)) world.SetLayer(collider_, layer);
            // When body and collider move together their versions change but the local pose does
            // not, apart from rounding, so the world is left alone.
            if (!SamePose(local, world.LocalPose(collider_))) world.SetLocalPose(collider_, local);
        }
    } catch (const PhysicsError& e) {
        Log::Warning("{} on '{}' left out of physics: {}", TypeName(), GetGameObject().Name(), e.what());
        // Returns before the versions are stored, so a failed build still counts as changed and
        // the next Sync tries again.
        return;
    }
    transformVersion_ = tv;
    bodyVersion_ = bv;
    builtRevision_ = shapeRevision_;
    builtScale_ = scale;
}

void Collider::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<Collider> table{{"isTrigger", &Collider::isTrigger_},
                                            {"center", &Collider::center_},
                                            {"friction", &Collider::friction_},
                                            {"bounciness", &Collider::bounciness_}};
    table.Read(fields, *this);
    // Starts from the present state, so a missing "enabled" field leaves it as it is.
    bool enabled = Enabled();
    ReadField(fields, "enabled", enabled);
    SetEnabled(enabled);
    // The table writes the fields directly, past the setters, so the change is announced here.
    ShapeChanged();
}

}  // namespace engine::physics
