// The only file that speaks to the physics library. Everything above it deals in our own types.
#include "engine/physics/native_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdlib>
#include <variant>

namespace engine::physics::detail {
namespace {

// Merges several lambdas into one callable, so std::visit picks the one that fits the shape held.
// A shape type without a lambda fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The library's quaternion takes x, y, z, w while glm's constructor takes w first, hence the
// different order in the two conversions.
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
// The library divides by the quaternion's squared length when it builds the matrix, so the
// rotation goes through SafeRotation first.
btTransform ToBt(const Pose& p) { return btTransform(ToBt(SafeRotation(p.rotation)), ToBt(p.position)); }
Pose ToPose(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

// Which of our records a library object stands for.
enum ObjectKind : int { kBodyObject = 1, kStandaloneObject = 2, kQueryObject = 3 };

// The library adds the margin around a hull, so a hull collides this far outside its points.
constexpr float kHullMargin = 0.02f;

// Compound children meet by their own layers. The library's hook is process-wide; it judges only
// while a world steps (queries keep their own masks) and only shapes that carry a layer.
thread_local bool stepping = false;

// A shape's user index holds its layer and is negative until one is set, as on the shapes built
// for a query. Such a shape meets everything.
bool ChildLayersMeet(const btCollisionShape* a, const btCollisionShape* b) {
    if (!stepping || a->getUserIndex() < 0 || b->getUserIndex() < 0) return true;
    return Layers::Collides(a->getUserIndex(), b->getUserIndex());
}

// Clears the flag on the way out even if the step throws. It sets false instead of the earlier
// value, so scopes must not be nested.
struct SteppingScope {
    SteppingScope() { stepping = true; }
    ~SteppingScope() { stepping = false; }
};

// One record per collider slot. The record owns the shape, whether the shape serves as a body's
// compound child or through standalone; compounds hold bare pointers to it.
struct ShapeRecord {
    std::unique_ptr<btCollisionShape> shape;
    // A triangle mesh keeps its arrays alive for the library's view of them.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionObject> standalone;
    bool trigger = false;
    int body = -1;  // the body slot a trigger rides on
    float friction = 0.6f;
    float restitution = 0.0f;
};

// One record per body slot. It keeps the settings that have to be applied again when the body
// changes type; mass, for one, is remembered while a kinematic body is given zero.
struct BodyRecord {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigidBody;
    std::vector<uint32_t> childColliders;  // compound child index -> collider slot
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    bool useGravity = true;
    bool canSleep = true;
    NativeFilter filter;
};

// Grows the list to reach slot i. Growing moves the records, so references to them taken earlier
// become invalid, but the objects behind their pointers stay where the library knows them.
template <typename T>
T& Slot(std::vector<T>& v, uint32_t i) {
    if (i >= v.size()) v.resize(i + 1);
    return v[i];
}

// Builds each shape except a triangle mesh, for which it returns null: CreateShape handles meshes
// itself and Overlap then finds nothing.
std::unique_ptr<btCollisionShape> BuildConvex(const Shape& shape) {
    return std::visit(
        Overloaded{
            [](const BoxShape& b) -> std::unique_ptr<btCollisionShape> {
                return std::make_unique<btBoxShape>(ToBt(b.halfExtents));
            },
            [](const SphereShape& s) -> std::unique_ptr<btCollisionShape> {
                return std::make_unique<btSphereShape>(s.radius);
            },
            [](const CapsuleShape& c) -> std::unique_ptr<btCollisionShape> {
                // Our height includes the round caps, the library's does not. Height 2 with radius
                // 0.5 leaves a cylinder of 1; height 0.8 would leave -0.2 and is held at 0, a
                // sphere.
                float cylinder = std::max(0.0f, c.height - 2.0f * c.radius);
                if (c.axis == 0) return std::make_unique<btCapsuleShapeX>(c.radius, cylinder);
                if (c.axis == 2) return std::make_unique<btCapsuleShapeZ>(c.radius, cylinder);
                return std::make_unique<btCapsuleShape>(c.radius, cylinder);
            },
            [](const ConvexHullShape& h) -> std::unique_ptr<btCollisionShape> {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds, which are then computed once for all points.
                for (const auto& p : h.points) hull->addPoint(ToBt(p), false);
                hull->recalcLocalAabb();
                // Drops points that do not lie on the hull, which makes later support searches
                // shorter.
                hull->optimizeConvexHull();
                hull->setMargin(kHullMargin);
                return hull;
            },
            [](const TriangleMeshShape&) -> std::unique_ptr<btCollisionShape> { return nullptr; },
        },
        shape);
}

}  // namespace

// The order of the members matters. The world is built after the parts it points to and destroyed
// before them, while joints, bodies and shapes go before the world; that is why ~NativeWorld takes
// them out of it first.
struct NativeWorld::Impl {
    // Which pairs the broadphase keeps: the layer bits, then no two triggers, no trigger with its
    // own body, and no pair of solids where neither moves by itself (nothing to solve or report).
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Both sides must accept: each object's group needs a bit in the other's mask, or the
            // pair is dropped.
            if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
                (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
                return false;
            return impl->MayPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 *static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;
    std::vector<ShapeRecord> shapes;
    std::vector<BodyRecord> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    // Static objects placed since the last step: awake for one step, so that their pairs with
    // sleeping bodies are found once; then asleep, never updated again until moved.
    std::vector<uint32_t> fresh;  // collider slots
    // Leaves of the broadphase's two trees when each was last rebuilt balanced.
    int balancedLeaves[2] = {0, 0};

    // The second user index is a collider slot on a standalone object but a body slot on a body,
    // so the kind is checked before it is used.
    const ShapeRecord* TriggerOf(const btCollisionObject& o) const {
        if (o.getUserIndex() != kStandaloneObject) return nullptr;
        const auto& rec = shapes[static_cast<size_t>(o.getUserIndex2())];
        return rec.trigger ? &rec : nullptr;
    }
    bool MayPair(const btCollisionObject& a, const btCollisionObject& b) const {
        const ShapeRecord* ta = TriggerOf(a);
        const ShapeRecord* tb = TriggerOf(b);
        if (ta && tb) return false;
        // Two solids need at least one that is neither static nor kinematic.
        if (!ta && !tb) return !a.isStaticOrKinematicObject() || !b.isStaticOrKinematicObject();
        const ShapeRecord& trigger = ta ? *ta : *tb;
        const btCollisionObject& other = ta ? b : a;
        // A trigger without a body has -1 here, which equals no slot, so it senses bodies of any
        // slot.
        if (other.getUserIndex() == kBodyObject) return other.getUserIndex2() != trigger.body;
        return trigger.body >= 0;  // a static trigger never senses static scenery
    }

    // Items created in spatial order make the library's trees lopsided (its incremental
    // balancing catches up slowly): rebuild a tree balanced once its size has moved by a quarter.
    void RebalanceTrees() {
        for (int i = 0; i < 2; ++i) {
            btDbvt& tree = broadphase.m_sets[i];
            // A tree last rebuilt at 1000 leaves may drift by 250 before the next rebuild. Below
            // 256 leaves the floor of 64 applies, so small trees are not rebuilt for a few
            // objects.
            if (std::abs(tree.m_leaves - balancedLeaves[i]) <= std::max(64, balancedLeaves[i] / 4)) continue;
            tree.optimizeTopDown();
            balancedLeaves[i] = tree.m_leaves;
        }
    }

    BodyRecord& Body(uint32_t i) { return bodies.at(i); }
    const BodyRecord& Body(uint32_t i) const { return bodies.at(i); }
    // The slot must hold a live body; a destroyed one has no rigid body to refer to.
    btRigidBody& Rigid(uint32_t i) const { return *bodies.at(i).rigidBody; }

    // The collider slot behind a library object and (for a body) its compound child.
    uint32_t ColliderOf(const btCollisionObject* object, int child) const {
        if (object->getUserIndex() == kStandaloneObject)
            return static_cast<uint32_t>(object->getUserIndex2());
        // A query probe stands for no collider.
        if (object->getUserIndex() != kBodyObject) return kNoCollider;
        const auto& children = bodies[static_cast<size_t>(object->getUserIndex2())].childColliders;
        if (children.empty()) return kNoCollider;
        // With a single child the answer is known whatever index the library reports.
        if (children.size() == 1) return children[0];
        return child >= 0 && static_cast<size_t>(child) < children.size()
                   ? children[static_cast<size_t>(child)]
                   : kNoCollider;
    }

    void AddBodyToWorld(BodyRecord& b) {
        world.addRigidBody(b.rigidBody.get(), static_cast<int>(b.filter.group),
                           static_cast<int>(b.filter.mask));
        // addRigidBody gives a body the world's gravity unless it is flagged otherwise, so our own
        // setting is applied right after it.
        ApplyGravity(b);
    }
    void ApplyGravity(BodyRecord& b) {
        auto& rb = *b.rigidBody;
        // The flag matters as well as the value: it stops the library from putting the world's
        // gravity back when the body is added or the world's gravity changes.
        if (b.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(world.getGravity());
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
    }
    // Call this before the body is added to the world. Setting the mass also sets or clears the
    // library's static flag, which addRigidBody reads to sort the body.
    void ApplyMass(BodyRecord& b) {
        auto& rb = *b.rigidBody;
        if (b.type == BodyType::Kinematic) {
            rb.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // An empty compound keeps zero inertia, which the library treats as unable to turn;
            // SetBodyChildren calls this again once there are shapes.
            if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(b.mass, inertia);
            rb.setMassProps(b.mass, inertia);
        }
        rb.updateInertiaTensor();
    }
    // The plain setter refuses to leave DISABLE_DEACTIVATION, so the state is forced. Otherwise a
    // body that was kinematic could not sleep after turning dynamic.
    void ApplyActivation(BodyRecord& b) {
        auto& rb = *b.rigidBody;
        if (b.type == BodyType::Kinematic || !b.canSleep)
            rb.forceActivationState(DISABLE_DEACTIVATION);
        else
            rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    // Ties a library object to our records: the kind says which list the slot belongs to.
    // ColliderOf and TriggerOf read it back.
    void MakeCollisionObject(btCollisionObject& obj, ObjectKind kind, uint32_t slot) {
        obj.setUserIndex(kind);
        obj.setUserIndex2(static_cast<int>(slot));
    }
};

NativeWorld::NativeWorld(const glm::vec3& gravity, int solverIterations) : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity));
    // At least one iteration runs, even when zero or less is asked for.
    impl_->world.getSolverInfo().m_numIterations = std::max(1, solverIterations);
    // Only moving objects have their bounds refreshed by the step; everything we move ourselves
    // (teleports, triggers on bodies, edited compounds) refreshes its own.
    impl_->world.setForceUpdateAllAabbs(false);
    // The filter uses this pointer on the first pair it judges, so it is set before the filter is
    // installed.
    impl_->pairFilter.impl = impl_.get();
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->pairFilter);
    gCompoundChildShapePairCallback = ChildLayersMeet;
    gCompoundCompoundChildShapePairCallback = ChildLayersMeet;
}

// Members are freed after this body runs, objects before the world. The world's own destructor
// visits the objects still in it, so they are removed here. Joints go first because they refer to
// bodies.
NativeWorld::~NativeWorld() {
    auto& w = impl_->world;
    for (auto& j : impl_->joints)
        if (j) w.removeConstraint(j.get());
    for (auto& b : impl_->bodies)
        if (b.rigidBody) w.removeRigidBody(b.rigidBody.get());
    for (auto& s : impl_->shapes)
        if (s.standalone) w.removeCollisionObject(s.standalone.get());
}

void NativeWorld::SetGravity(const glm::vec3& gravity) {
    impl_->world.setGravity(ToBt(gravity));
    // The library hands the new gravity to awake bodies only, so each body is updated and woken
    // here. Without that a sleeping one would keep the old value.
    for (auto& b : impl_->bodies)
        if (b.rigidBody) {
            impl_->ApplyGravity(b);
            b.rigidBody->activate(true);
        }
}

void NativeWorld::Step(float seconds) {
    {
        SteppingScope scope;
        // Zero substeps makes the library take one step of exactly the given length, with no time
        // carried over. A steady step length is therefore up to the caller.
        impl_->world.stepSimulation(seconds, 0, seconds);
    }
    // The collider may have been removed since it was listed, hence the null test. A slot listed
    // twice does no harm.
    for (uint32_t slot : impl_->fresh)
        if (auto* o = impl_->shapes[slot].standalone.get(); o && o->isStaticObject())
            o->setActivationState(ISLAND_SLEEPING);
    impl_->fresh.clear();
    impl_->RebalanceTrees();
}

// A previous collider in this slot must have gone through DestroyShape. Overwriting the record
// frees its standalone object without taking it out of the world.
void NativeWorld::CreateShape(uint32_t collider, const Shape& shape, float friction, float restitution) {
    auto& rec = Slot(impl_->shapes, collider);
    rec = ShapeRecord{};
    rec.friction = friction;
    rec.restitution = restitution;
    if (const auto* mesh = std::get_if<TriangleMeshShape>(&shape)) {
        // The mesh is copied into flat arrays, three numbers per vertex and three indices per
        // triangle: 4 vertices and 6 indices become 12 scalars and 2 triangles. The arrays must be
        // complete before the interface is made, since it keeps pointers into them.
        for (const auto& v : mesh->vertices) rec.meshVertices.insert(rec.meshVertices.end(), {v.x, v.y, v.z});
        for (auto i : mesh->indices) rec.meshIndices.push_back(static_cast<int>(i));
        rec.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(rec.meshIndices.size() / 3), rec.meshIndices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh->vertices.size()),
            rec.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshInterface.get(), true);
    } else {
        rec.shape = BuildConvex(shape);
    }
}

// The shape must already be out of its body's compound, which would otherwise keep a pointer to a
// freed shape.
void NativeWorld::DestroyShape(uint32_t collider) {
    RemoveStandalone(collider);
    if (collider < impl_->shapes.size()) impl_->shapes[collider] = ShapeRecord{};
}

void NativeWorld::CreateBody(uint32_t body, const NativeBodyDesc& desc) {
    auto& b = Slot(impl_->bodies, body);
    b = BodyRecord{};
    b.type = desc.type;
    b.mass = desc.mass;
    b.canSleep = desc.canSleep;
    b.compound = std::make_unique<btCompoundShape>();
    // There is no motion state, so poses are read from and written to the body directly. The
    // inertia left out here comes from ApplyMass.
    btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, b.compound.get());
    b.rigidBody = std::make_unique<btRigidBody>(info);
    auto& rb = *b.rigidBody;
    impl_->MakeCollisionObject(rb, kBodyObject, body);
    rb.setWorldTransform(ToBt(desc.pose));
    // The library derives a kinematic body's velocity from the gap between this transform and the
    // current one. Left at the origin, a body created 10 units away would seem to race there in
    // its first step.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.setDamping(desc.linearDamping, desc.angularDamping);
    if (desc.type == BodyType::Kinematic)
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // The order counts: mass and flags must be final before the body is added, because adding it
    // sorts it and tests its pairs.
    impl_->ApplyMass(b);
    impl_->AddBodyToWorld(b);
    impl_->ApplyActivation(b);
}

// Joints on the body must be destroyed first, since the library's constraints refer to it.
void NativeWorld::DestroyBody(uint32_t body) {
    auto& b = impl_->Body(body);
    if (b.rigidBody) impl_->world.removeRigidBody(b.rigidBody.get());
    b = BodyRecord{};
}

// Replaces the whole set of children, along with the filter, surface values and mass data that
// depend on it. It may be called with no children at all.
void NativeWorld::SetBodyChildren(uint32_t body, const std::vector<NativeChild>& children,
                                  NativeFilter filter) {
    auto& b = impl_->Body(body);
    auto& compound = *b.compound;
    // Taking the last child each time leaves the indices of the others alone.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    b.childColliders.clear();
    float friction = 0.6f, restitution = 0.0f;
    for (const auto& child : children) {
        const auto& rec = impl_->shapes.at(child.collider);
        // The layer travels on the shape itself, where ChildLayersMeet reads it.
        rec.shape->setUserIndex(child.layer);
        compound.addChildShape(ToBt(child.localPose), rec.shape.get());
        // Appended in step with the compound, so a child index from the library finds its collider
        // here.
        b.childColliders.push_back(child.collider);
        // The library has one friction and one restitution per body, so the first child decides:
        // with 0.2 and 0.9 the body gets 0.2.
        if (b.childColliders.size() == 1) {
            friction = rec.friction;
            restitution = rec.restitution;
        }
    }
    // Adding children only grows the bounds, so they are computed afresh to shrink as well.
    // ApplyMass needs them, as the library takes a compound's inertia from its bounding box.
    compound.recalculateLocalAabb();
    b.rigidBody->setFriction(friction);
    b.rigidBody->setRestitution(restitution);
    impl_->ApplyMass(b);
    b.filter = filter;
    // A new broadphase entry takes the filter and drops the contacts of shapes that are gone
    // (taking the body out of the world instead would cost the library a search of all bodies).
    auto* proxy = b.rigidBody->getBroadphaseHandle();
    // Written before the refresh, which copies group and mask from the old entry into the new one.
    proxy->m_collisionFilterGroup = static_cast<int>(filter.group);
    proxy->m_collisionFilterMask = static_cast<int>(filter.mask);
    impl_->world.refreshBroadphaseProxy(b.rigidBody.get());
    impl_->ApplyActivation(b);
}

void NativeWorld::SetChildPose(uint32_t body, uint32_t collider, const Pose& localPose) {
    auto& b = impl_->Body(body);
    auto it = std::find(b.childColliders.begin(), b.childColliders.end(), collider);
    if (it == b.childColliders.end()) return;
    // The final true recomputes the compound's own bounds; the update after it carries them into
    // the broadphase.
    b.compound->updateChildTransform(static_cast<int>(it - b.childColliders.begin()), ToBt(localPose), true);
    impl_->world.updateSingleAabb(b.rigidBody.get());
}

void NativeWorld::SetBodyType(uint32_t body, BodyType type) {
    auto& b = impl_->Body(body);
    if (b.type == type) return;
    auto& rb = *b.rigidBody;
    // The library sorts a body as static or moving when it is added, so the body is taken out and
    // added again around the change.
    impl_->world.removeRigidBody(&rb);
    b.type = type;
    if (type == BodyType::Kinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Speed left over from the dynamic phase must not act on what the body touches.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Starts the new phase at rest, with no jump to be read as kinematic velocity.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    impl_->ApplyMass(b);
    impl_->AddBodyToWorld(b);
    impl_->ApplyActivation(b);
}

// On a kinematic body the mass is stored and takes effect when it becomes dynamic.
void NativeWorld::SetMass(uint32_t body, float mass) {
    auto& b = impl_->Body(body);
    b.mass = mass;
    impl_->ApplyMass(b);
}

Pose NativeWorld::BodyPose(uint32_t body) const { return ToPose(impl_->Rigid(body).getWorldTransform()); }

// Without teleport, a kinematic body's move counts as motion: 0.1 units in a step of 0.02 s gives
// 5 units per second, which pushes what it touches. With teleport it arrives with no speed from
// the jump.
void NativeWorld::SetBodyPose(uint32_t body, const Pose& pose, bool teleport) {
    auto& rb = impl_->Rigid(body);
    rb.setWorldTransform(ToBt(pose));
    if (teleport) rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
    // Queries made before the next step would otherwise search with the old bounds.
    impl_->world.updateSingleAabb(&rb);
}

glm::vec3 NativeWorld::LinearVelocity(uint32_t body) const {
    return ToGlm(impl_->Rigid(body).getLinearVelocity());
}
glm::vec3 NativeWorld::AngularVelocity(uint32_t body) const {
    return ToGlm(impl_->Rigid(body).getAngularVelocity());
}
// The library puts the centre of mass at the body's origin, so this is the same point as the
// position in BodyPose.
glm::vec3 NativeWorld::CenterOfMass(uint32_t body) const {
    return ToGlm(impl_->Rigid(body).getCenterOfMassPosition());
}

void NativeWorld::SetLinearVelocity(uint32_t body, const glm::vec3& v) {
    auto& rb = impl_->Rigid(body);
    rb.setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a body, and a sleeping one is not moved by the step.
    rb.activate(true);
}

void NativeWorld::SetAngularVelocity(uint32_t body, const glm::vec3& w) {
    auto& rb = impl_->Rigid(body);
    rb.setAngularVelocity(ToBt(w));
    rb.activate(true);
}

// Changes the velocity at once. The library wants an offset from the centre of mass, not a world
// point: with the centre at (1, 0, 0) and the point at (2, 0, 0), an impulse of (0, 3, 0) also
// gives a turning impulse of (0, 0, 3).
void NativeWorld::ApplyImpulse(uint32_t body, const glm::vec3& impulse, std::optional<glm::vec3> worldPoint) {
    auto& rb = impl_->Rigid(body);
    if (worldPoint)
        rb.applyImpulse(ToBt(impulse), ToBt(*worldPoint) - rb.getCenterOfMassPosition());
    else
        rb.applyCentralImpulse(ToBt(impulse));
    rb.activate(true);
}

// Forces add up until the next step uses them, after which the library clears them. A lasting push
// has to be applied again for each step.
void NativeWorld::ApplyForce(uint32_t body, const glm::vec3& force, std::optional<glm::vec3> worldPoint) {
    auto& rb = impl_->Rigid(body);
    if (worldPoint)
        rb.applyForce(ToBt(force), ToBt(*worldPoint) - rb.getCenterOfMassPosition());
    else
        rb.applyCentralForce(ToBt(force));
    rb.activate(true);
}

void NativeWorld::SetGravityEnabled(uint32_t body, bool enabled) {
    auto& b = impl_->Body(body);
    b.useGravity = enabled;
    impl_->ApplyGravity(b);
    // A body asleep on the floor or in the air has to wake to feel the change.
    b.rigidBody->activate(true);
}

void NativeWorld::SetDamping(uint32_t body, float linear, float angular) {
    impl_->Rigid(body).setDamping(linear, angular);
}

// A locked axis gets the factor 0, which cancels what forces and the solver would add along it.
// Locking y alone gives (1, 0, 1).
void NativeWorld::SetLocks(uint32_t body, AxisLocks rotation, AxisLocks position) {
    auto factor = [](AxisLocks l) {
        return btVector3(l.x ? 0.0f : 1.0f, l.y ? 0.0f : 1.0f, l.z ? 0.0f : 1.0f);
    };
    auto& rb = impl_->Rigid(body);
    rb.setAngularFactor(factor(rotation));
    rb.setLinearFactor(factor(position));
    rb.activate(true);
}

bool NativeWorld::IsSleeping(uint32_t body) const {
    // A body that merely wants to sleep still counts as awake.
    return impl_->Rigid(body).getActivationState() == ISLAND_SLEEPING;
}

void NativeWorld::WakeUp(uint32_t body) { impl_->Rigid(body).activate(true); }

// Places a collider in the world as an object of its own, as scenery or as a trigger. CreateShape
// must have run for the slot. An earlier placement is replaced.
void NativeWorld::AddStandalone(uint32_t collider, const NativeStandalone& desc) {
    auto& rec = impl_->shapes.at(collider);
    RemoveStandalone(collider);
    rec.standalone = std::make_unique<btCollisionObject>();
    auto& obj = *rec.standalone;
    impl_->MakeCollisionObject(obj, kStandaloneObject, collider);
    rec.shape->setUserIndex(desc.layer);
    obj.setCollisionShape(rec.shape.get());
    obj.setWorldTransform(ToBt(desc.pose));
    obj.setFriction(rec.friction);
    obj.setRestitution(rec.restitution);
    rec.trigger = desc.trigger;
    // -1 stands for no body; MayPair relies on it.
    rec.body = desc.body ? static_cast<int>(*desc.body) : -1;
    int flags = obj.getCollisionFlags();
    // Contacts are still found and can be collected, but they push nothing.
    if (desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (desc.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // moved with its body every step
        obj.setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        impl_->fresh.push_back(collider);
    }
    obj.setCollisionFlags(flags);
    // Adding the object tests its pairs at once through MayPair, so the flags and the record's
    // trigger and body must be set by now.
    impl_->world.addCollisionObject(&obj, static_cast<int>(LayerBit(desc.layer)),
                                    static_cast<int>(Layers::CollisionMask(desc.layer)));
}

// Leaves the shape in place, so the collider can be added again. An entry in fresh may remain;
// Step skips it.
void NativeWorld::RemoveStandalone(uint32_t collider) {
    if (collider >= impl_->shapes.size()) return;
    auto& rec = impl_->shapes[collider];
    if (!rec.standalone) return;
    impl_->world.removeCollisionObject(rec.standalone.get());
    rec.standalone.reset();
}

// The collider must have been added with AddStandalone.
void NativeWorld::SetStandalonePose(uint32_t collider, const Pose& pose) {
    auto& obj = *impl_->shapes.at(collider).standalone;
    obj.setWorldTransform(ToBt(pose));
    impl_->world.updateSingleAabb(&obj);
    // An object placed since the last step is still awake and already listed, and a trigger on a
    // body does not sleep, so neither is listed here.
    if (obj.isStaticObject() && obj.getActivationState() == ISLAND_SLEEPING) {
        obj.setActivationState(ACTIVE_TAG);  // one step to find what it now overlaps
        impl_->fresh.push_back(collider);
    }
}

namespace {

// A joint frame at anchor whose x axis is axis, expressed in body's space (or the world's).
btTransform FrameIn(const btRigidBody* body, const glm::vec3& anchor, const glm::vec3& axis) {
    // btPlaneSpace1 fills y and z with unit vectors at right angles to x and to each other.
    btVector3 x = ToBt(axis).normalized(), y, z;
    btPlaneSpace1(x, y, z);
    // The constructor takes rows, so the axes are spread out to end up as columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    btTransform world(basis, ToBt(anchor));
    // Both bodies' frames describe the same place in the world at creation, so the joint starts
    // without strain. For an unrotated body at (2, 0, 0) and an anchor at (3, 0, 0), the frame
    // sits at (1, 0, 0).
    return body ? body->getWorldTransform().inverse() * world : world;
}

}  // namespace

void NativeWorld::CreateHinge(uint32_t joint, uint32_t bodyA, std::optional<uint32_t> bodyB,
                              const glm::vec3& anchor, const glm::vec3& axis,
                              std::optional<std::pair<float, float>> limits, bool collideConnected) {
    auto& a = impl_->Rigid(bodyA);
    // A hinge turns about the z axis of its frames.
    auto frame = [&](const btRigidBody* body) {
        btTransform f = FrameIn(body, anchor, axis);
        // Moves the axes round by one place: the old x becomes z, y becomes x and z becomes y. The
        // frame stays right-handed.
        f.setBasis(f.getBasis() * btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0));
        return f;
    };
    std::unique_ptr<btHingeConstraint> hinge;
    if (bodyB)
        hinge = std::make_unique<btHingeConstraint>(a, impl_->Rigid(*bodyB), frame(&a),
                                                    frame(&impl_->Rigid(*bodyB)));
    else
        hinge = std::make_unique<btHingeConstraint>(a, frame(&a));
    // The angle is 0 in the pose the bodies have at creation, so the limits count from there.
    if (limits) hinge->setLimit(limits->first, limits->second);
    // The library's flag turns collisions between the two bodies off, hence the negation.
    impl_->world.addConstraint(hinge.get(), !collideConnected);
    Slot(impl_->joints, joint) = std::move(hinge);
}

void NativeWorld::CreateConeTwist(uint32_t joint, uint32_t bodyA, std::optional<uint32_t> bodyB,
                                  const glm::vec3& anchor, const glm::vec3& twistAxis, float swing1,
                                  float swing2, float twist, bool collideConnected) {
    auto& a = impl_->Rigid(bodyA);
    std::unique_ptr<btConeTwistConstraint> cone;
    if (bodyB) {
        auto& b = impl_->Rigid(*bodyB);
        // This constraint twists about the x axis of its frames, so FrameIn's result fits without
        // the turn a hinge needs.
        cone = std::make_unique<btConeTwistConstraint>(a, b, FrameIn(&a, anchor, twistAxis),
                                                       FrameIn(&b, anchor, twistAxis));
    } else {
        cone = std::make_unique<btConeTwistConstraint>(a, FrameIn(&a, anchor, twistAxis));
    }
    cone->setLimit(swing1, swing2, twist);
    impl_->world.addConstraint(cone.get(), !collideConnected);
    Slot(impl_->joints, joint) = std::move(cone);
}

void NativeWorld::DestroyJoint(uint32_t joint) {
    if (joint >= impl_->joints.size() || !impl_->joints[joint]) return;
    // Taken out of the world before it is freed, because the world keeps a bare pointer.
    impl_->world.removeConstraint(impl_->joints[joint].get());
    impl_->joints[joint].reset();
}

// Adds one entry per contact point to out without clearing it, so a box lying flat may give
// several entries for one pair.
void NativeWorld::CollectContacts(std::vector<NativeContact>& out) const {
    auto& dispatcher = impl_->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            NativeContact c;
            // For a body the point's index names the compound child; for a standalone object
            // ColliderOf ignores it.
            c.colliderA = impl_->ColliderOf(a, pt.m_index0);
            c.colliderB = impl_->ColliderOf(b, pt.m_index1);
            if (c.colliderA == kNoCollider || c.colliderB == kNoCollider) continue;
            // Position on b and normal from b to a, which GatherContacts counts on when it swaps a
            // pair.
            c.point = {ToGlm(pt.getPositionWorldOnB()), ToGlm(pt.m_normalWorldOnB), pt.getDistance()};
            out.push_back(c);
        }
    }
}

namespace {

// A body has one group for all its colliders, so this is a first cut and accept decides on the
// single collider.
bool InMask(const btBroadphaseProxy* proxy, LayerMask mask) {
    return (static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) != 0;
}

// For a compound the library sets the part to -1 and puts the child index in the triangle field.
// For a mesh that field is a real triangle, which is no child, so 0 is returned.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart < 0 ? info->m_triangleIndex : 0;
}

// Gathers ray hits, either all of them or the nearest. It holds references to the caller's
// arguments, so it must not outlive the call.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const NativeWorld::Impl& impl;
    LayerMask mask;
    const ColliderAccept& accept;
    bool all;
    std::vector<NativeHit>& out;
    btVector3 from, to;
    NativeHit best;

    RayCollector(const NativeWorld::Impl& i, LayerMask m, const ColliderAccept& a, bool all_,
                 std::vector<NativeHit>& o, btVector3 f, btVector3 t)
        : impl(i), mask(m), accept(a), all(all_), out(o), from(f), to(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        uint32_t collider = impl.ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Returning the fraction unchanged keeps the ray at its length, so a refused collider does
        // not hide what lies behind it.
        if (collider == kNoCollider || !accept(collider)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        NativeHit hit{collider, ToGlm(from.lerp(to, r.m_hitFraction)), ToGlm(normal), r.m_hitFraction};
        // The ray is not shortened here either, so farther hits still arrive. They come in the
        // library's order, not by distance.
        if (all) {
            out.push_back(hit);
            return m_closestHitFraction;
        }
        // hasHit() looks at this member, which is how RayTest knows that best is filled.
        m_collisionObject = r.m_collisionObject;
        // Shortens the ray to this hit, so a later one has to be nearer to replace it.
        m_closestHitFraction = r.m_hitFraction;
        best = hit;
        return r.m_hitFraction;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const NativeWorld::Impl& impl;
    LayerMask mask;
    const ColliderAccept& accept;
    bool all;
    std::vector<NativeHit>& out;
    NativeHit best;
    // The library's own hasHit() wants a fraction below 1 and would miss a hit at the very end of
    // the sweep.
    bool found = false;

    SweepCollector(const NativeWorld::Impl& i, LayerMask m, const ColliderAccept& a, bool all_,
                   std::vector<NativeHit>& o)
        : impl(i), mask(m), accept(a), all(all_), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        uint32_t collider = impl.ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (collider == kNoCollider || !accept(collider)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is in world space.
        NativeHit hit{collider, ToGlm(r.m_hitPointLocal), ToGlm(normal), r.m_hitFraction};
        if (all) {
            out.push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        best = hit;
        found = true;
        return r.m_hitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const NativeWorld::Impl& impl;
    const btCollisionObject* query;
    LayerMask mask;
    const ColliderAccept& accept;
    std::vector<uint32_t>& out;

    OverlapCollector(const NativeWorld::Impl& i, const btCollisionObject* q, LayerMask m,
                     const ColliderAccept& a, std::vector<uint32_t>& o)
        : impl(i), query(q), mask(m), accept(a), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != query && InMask(proxy, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The library also reports points that are near but apart. Those are no overlap, while a
        // distance of exactly 0 is.
        if (cp.getDistance() > 0.0f) return 0;
        // The library may pass the two objects in either order, so the probe's side is found
        // before the other one's index is used.
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        uint32_t collider = impl.ColliderOf(other, firstIsQuery ? index1 : index0);
        // This runs per contact point, so out can hold the same collider several times.
        if (collider != kNoCollider && accept(collider)) out.push_back(collider);
        return 0;
    }
};

}  // namespace

void NativeWorld::RayTest(const glm::vec3& from, const glm::vec3& to, LayerMask mask,
                          const ColliderAccept& accept, bool all, std::vector<NativeHit>& out) const {
    RayCollector cb(*impl_, mask, accept, all, out, ToBt(from), ToBt(to));
    impl_->world.rayTest(cb.from, cb.to, cb);
    // In the nearest mode nothing was added during the test, so the winner is added here. In the
    // other mode the hits are already in out.
    if (!all && cb.hasHit()) out.push_back(cb.best);
}

void NativeWorld::SphereSweep(const glm::vec3& from, const glm::vec3& to, float radius, LayerMask mask,
                              const ColliderAccept& accept, bool all, std::vector<NativeHit>& out) const {
    btSphereShape sphere(radius);
    SweepCollector cb(*impl_, mask, accept, all, out);
    // A sphere looks the same from all sides, so both ends use no rotation.
    btTransform start(btQuaternion::getIdentity(), ToBt(from)), end(btQuaternion::getIdentity(), ToBt(to));
    impl_->world.convexSweepTest(&sphere, start, end, cb);
    if (!all && cb.found) out.push_back(cb.best);
}

namespace {

// Tests a shape at a pose without adding it to the world. It runs outside a step, so
// ChildLayersMeet lets all children through and the mask and accept decide.
void Probe(NativeWorld::Impl& impl, btCollisionShape* shape, const Pose& pose, LayerMask mask,
           const ColliderAccept& accept, std::vector<uint32_t>& out) {
    btCollisionObject probe;
    probe.setUserIndex(kQueryObject);
    probe.setCollisionShape(shape);
    probe.setWorldTransform(ToBt(pose));
    OverlapCollector cb(impl, &probe, mask, accept, out);
    impl.world.contactTest(&probe, cb);
}

}  // namespace

void NativeWorld::Overlap(const Shape& shape, const Pose& pose, LayerMask mask, const ColliderAccept& accept,
                          std::vector<uint32_t>& out) const {
    // A triangle mesh gives a null shape and so finds nothing.
    if (auto btShape = BuildConvex(shape)) Probe(*impl_, btShape.get(), pose, mask, accept, out);
}

// Tries the collider's own shape at another pose. Only the probe is left out of the result, so the
// collider can find itself where it stands in the world unless accept refuses it.
void NativeWorld::OverlapCollider(uint32_t collider, const Pose& pose, LayerMask mask,
                                  const ColliderAccept& accept, std::vector<uint32_t>& out) const {
    Probe(*impl_, impl_->shapes.at(collider).shape.get(), pose, mask, accept, out);
}

// Finds the nearest surface point by measuring from a sphere of radius zero: for a box of
// half-extent 1 at the origin, the point (3, 0, 0) gives (1, 0, 0).
glm::vec3 NativeWorld::ClosestPointOnConvex(uint32_t collider, const Pose& pose,
                                            const glm::vec3& point) const {
    const auto* convex = dynamic_cast<const btConvexShape*>(impl_->shapes.at(collider).shape.get());
    // A triangle mesh is not convex, so the point comes back unchanged.
    if (!convex) return point;
    btSphereShape dot(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    // The collider is the second shape because the collector's point lies on the second one.
    btGjkPairDetector gjk(&dot, convex, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(point));
    input.m_transformB = ToBt(pose);
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // A point inside or on the surface is its own closest point.
    if (!result.m_hasResult || result.m_distance <= 0.0f) return point;
    return ToGlm(result.m_pointInWorld);
}

}  // namespace engine::physics::detail
