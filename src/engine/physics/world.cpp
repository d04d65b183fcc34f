/*
 * Advances the simulation by one step and resolves ids to the slots behind them. A step publishes
 * the ends queued since the last one, records poses and velocities, moves kinematic bodies to
 * their targets, runs the native solver, then reads poses back before gathering contacts and
 * triggers. The position of a body in its slot vector is also its index in the native world, while
 * ids hold that position plus one. The event lists belong to the state and are replaced at the
 * next step.
 */
#include "engine/physics/world.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/math_util.h"
#include "engine/log/log.h"
#include "engine/physics/world_state.h"

namespace engine::physics {
namespace {

uint16_t NextWorldIndex() {
    static uint16_t last = 0;
    // The counter wraps from 65535 to 0 and the second increment makes it 1, so numbers repeat
    // after 65535 worlds.
    if (++last == 0) ++last;  // zero stays the null world
    return last;
}

// The rotation that turns `from` into `to`, as an angular velocity over dt.
glm::vec3 AngularVelocityBetween(const glm::quat& from, const glm::quat& to, float dt) {
    glm::quat delta = to * glm::inverse(from);
    // q and -q are the same rotation; a non-negative w selects the shorter way round, so 270
    // degrees becomes 90 degrees the other way.
    if (delta.w < 0.0f) delta = -delta;
    // Rounding can push w just above 1, where acos returns NaN, hence the cap. A turn of 90
    // degrees gives about 1.571, which over 0.02 s is about 78.5 radians per second.
    float angle = 2.0f * std::acos(std::min(1.0f, delta.w));
    glm::vec3 axis = SafeNormalize(glm::vec3(delta.x, delta.y, delta.z));
    return axis * (angle / dt);
}

// The index is checked against the vector before the slot is read, and the generation catches an
// old id whose slot was reused. The returned reference points into the vector, so adding slots may
// invalidate it.
template <typename Slot>
const Slot& Lookup(const std::vector<Slot>& slots, uint32_t index, uint16_t world, uint16_t generation,
                   uint16_t worldIndex, const char* what) {
    if (index == 0) throw PhysicsError(fmt::format("Null {} id", what));
    if (world != worldIndex)
        throw PhysicsError(fmt::format("The {} id belongs to another physics world", what));
    if (index > slots.size() || !slots[index - 1].alive || slots[index - 1].generation != generation)
        throw PhysicsError(fmt::format("The {} of this id has been destroyed", what));
    return slots[index - 1];
}

}  // namespace

PhysicsWorld::State::State(const WorldDef& def)
    : worldIndex(NextWorldIndex()),
      gravity(def.gravity),
      native(def.gravity, def.solverIterations),
      layersVersion(Layers::Version()) {}

PhysicsWorld::State::BodySlot& PhysicsWorld::State::Body(BodyId id) {
    return const_cast<BodySlot&>(std::as_const(*this).Body(id));
}
const PhysicsWorld::State::BodySlot& PhysicsWorld::State::Body(BodyId id) const {
    return Lookup(bodies, id.index, id.world, id.generation, worldIndex, "body");
}
PhysicsWorld::State::ColliderSlot& PhysicsWorld::State::Collider(ColliderId id) {
    return const_cast<ColliderSlot&>(std::as_const(*this).Collider(id));
}
const PhysicsWorld::State::ColliderSlot& PhysicsWorld::State::Collider(ColliderId id) const {
    return Lookup(colliders, id.index, id.world, id.generation, worldIndex, "collider");
}
// The same tests as Lookup, but answering false instead of throwing, for ids whose object may
// already be gone.
bool PhysicsWorld::State::Alive(BodyId id) const {
    return id.index != 0 && id.world == worldIndex && id.index <= bodies.size() &&
           bodies[id.index - 1].alive && bodies[id.index - 1].generation == id.generation;
}
bool PhysicsWorld::State::Alive(ColliderId id) const {
    return id.index != 0 && id.world == worldIndex && id.index <= colliders.size() &&
           colliders[id.index - 1].alive && colliders[id.index - 1].generation == id.generation;
}

// Without a body the local pose already is the world pose. With one, a body at (10,0,0) and a
// local offset of (0,1,0) give (10,1,0) when neither is rotated.
Pose PhysicsWorld::State::WorldPose(const ColliderSlot& c) const {
    if (!c.body) return c.def.localPose;
    return bodies[SlotOf(c.body)].currentPose * c.def.localPose;
}

void PhysicsWorld::State::RefreshFilters() {
    layersVersion = Layers::Version();
    for (uint32_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].alive) RebuildBody({i + 1, worldIndex, bodies[i].generation});
    for (uint32_t i = 0; i < colliders.size(); ++i)
        if (colliders[i].alive && !colliders[i].body) PlaceStandalone(i);
}

PhysicsWorld::PhysicsWorld(const WorldDef& def) : state_(std::make_unique<State>(def)) {}
// Defaulted here, where world_state.h makes State complete, as unique_ptr needs in order to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(double seconds) {
    auto& s = *state_;
    // Done before the check of seconds, so queued ends are published even by a step of zero
    // length.
    s.triggerEvents = std::move(s.pendingTriggerExits);
    s.collisionEvents = std::move(s.pendingCollisionExits);
    // A moved-from vector has no guaranteed content, so it is cleared before new ends are queued.
    s.pendingTriggerExits.clear();
    s.pendingCollisionExits.clear();
    // The negated comparison also catches NaN. Nothing moves in this case, but the previous events
    // have already been replaced.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    if (Layers::Version() != s.layersVersion) s.RefreshFilters();
    const float dt = static_cast<float>(seconds);

    for (uint32_t i = 0; i < s.bodies.size(); ++i) {
        auto& b = s.bodies[i];
        if (!b.alive) continue;
        b.previousPose = b.currentPose;
        if (b.def.type == BodyType::Dynamic) {
            // Read before the native step, because the solver changes the velocities.
            b.preStepLinear = s.native.LinearVelocity(i);
            b.preStepAngular = s.native.AngularVelocity(i);
        } else if (b.kinematicTarget) {
            // A kinematic body gets its velocity from the distance to its target: 0.1 units in
            // 0.02 s is 5 per second. It must be computed while currentPose still holds the old
            // pose.
            b.preStepLinear = (b.kinematicTarget->position - b.currentPose.position) / dt;
            b.preStepAngular =
                AngularVelocityBetween(b.currentPose.rotation, b.kinematicTarget->rotation, dt);
            s.native.SetBodyPose(i, *b.kinematicTarget, false);
            // A target serves one step; without a new one the body counts as still in the next.
            b.kinematicTarget.reset();
        } else {
            b.preStepLinear = b.preStepAngular = glm::vec3(0.0f);
        }
    }

    s.native.Step(dt);

    for (uint32_t i = 0; i < s.bodies.size(); ++i) {
        auto& b = s.bodies[i];
        if (!b.alive) continue;
        if (b.def.type == BodyType::Dynamic) {
            glm::vec3 w = s.native.AngularVelocity(i);
            float speed = glm::length(w);
            // Scales the spin down without changing its axis: speed 14 with a limit of 7 is
            // halved.
            if (speed > b.def.maxAngularVelocity)
                s.native.SetAngularVelocity(i, w * (b.def.maxAngularVelocity / speed));
        }
        b.currentPose = s.native.BodyPose(i);
        // Triggers follow the pose just read, and this has to happen before GatherTriggers runs
        // below.
        s.PlaceBodyTriggers(b);
    }
    std::vector<detail::NativeContact> raw;
    s.native.CollectContacts(raw);
    s.GatherContacts(raw);
    s.GatherTriggers(raw);
}

glm::vec3 PhysicsWorld::Gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Warning("Physics gravity ignored: not finite");
        return;
    }
    // Gravity is held both here and in the native world, so the two must be set together.
    state_->gravity = gravity;
    state_->native.SetGravity(gravity);
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return state_->triggerEvents; }
const std::vector<CollisionEvent>& PhysicsWorld::CollisionEvents() const { return state_->collisionEvents; }
void PhysicsWorld::TakePendingEnds(std::vector<TriggerEvent>& triggers,
                                   std::vector<CollisionEvent>& collisions) {
    auto& s = *state_;
    // Appends to the caller's lists and then empties the queues, so that the next Step does not
    // publish the same ends again.
    triggers.insert(triggers.end(), s.pendingTriggerExits.begin(), s.pendingTriggerExits.end());
    collisions.insert(collisions.end(), s.pendingCollisionExits.begin(), s.pendingCollisionExits.end());
    s.pendingTriggerExits.clear();
    s.pendingCollisionExits.clear();
}
size_t PhysicsWorld::BodyCount() const { return state_->bodyCount; }
size_t PhysicsWorld::ColliderCount() const { return state_->colliderCount; }

}  // namespace engine::physics
