#pragma once
// Relays of trigger and collision callbacks to whoever set them, so plain code can react to a
// collider without being a component itself. They belong on an object with a collider.
#include <functional>

#include "engine/core/component.h"
#include "engine/physics/components/collision_listener.h"

namespace rumpus::core {

class TriggerSource : public engine::Component, public engine::physics::ICollisionListener {
  public:
    std::function<void(engine::physics::Collider&)> OnEnter;
    std::function<void(engine::physics::Collider&)> OnStay;
    std::function<void(engine::physics::Collider&)> OnExit;

    void OnTriggerEnter(engine::physics::Collider& other) override {
        if (OnEnter) OnEnter(other);
    }
    void OnTriggerStay(engine::physics::Collider& other) override {
        if (OnStay) OnStay(other);
    }
    void OnTriggerExit(engine::physics::Collider& other) override {
        if (OnExit) OnExit(other);
    }

  protected:
    void Awake() override;
};

class CollisionSource : public engine::Component, public engine::physics::ICollisionListener {
  public:
    std::function<void(const engine::physics::Collision&)> OnEnter;
    std::function<void(const engine::physics::Collision&)> OnStay;
    std::function<void(const engine::physics::Collision&)> OnExit;

    void OnCollisionEnter(const engine::physics::Collision& c) override {
        if (OnEnter) OnEnter(c);
    }
    void OnCollisionStay(const engine::physics::Collision& c) override {
        if (OnStay) OnStay(c);
    }
    void OnCollisionExit(const engine::physics::Collision& c) override {
        if (OnExit) OnExit(c);
    }

  protected:
    void Awake() override;
};

}  // namespace rumpus::core
