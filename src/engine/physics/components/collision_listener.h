#pragma once
// Trigger and collision callbacks. Any component may implement ICollisionListener; after each
// physics step the events of that step go to the active, enabled listeners on the GameObject of
// each collider involved (both sides), in this order: ended pairs, new pairs, continuing pairs.
// A destroyed collider ends its pairs as it goes: the Exit reaches the enabled listeners of both
// sides while it still exists (its own object's listeners too, unless they are being destroyed).
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/physics/contact.h"

namespace engine::physics {

class Collider;
class Rigidbody;

struct Collision {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;    // the other one
    Rigidbody* rigidbody = nullptr;  // the other one's body, nullptr for static scenery
    // Velocity of this collider's body relative to the other's at the first contact, taken before
    // the step's solver ran (so a hard landing still reports its full speed).
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;  // normals point from the other collider towards this one
    std::optional<glm::vec3> Normal() const {
        if (contacts.empty()) return std::nullopt;
        return contacts.front().normal;
    }
};

class ICollisionListener {
  public:
    virtual ~ICollisionListener() = default;
    // `other` is the collider that entered, stays in or left a trigger, whichever side is the trigger.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

}  // namespace engine::physics
