#pragma once
// An engine test with a scene and a physics world without gravity (a test that wants things to
// fall gives its bodies a push or uses a world of its own); the layer names go back to the defaults.
#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace testing_support {

class PhysicsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(
            *engine_, engine::physics::WorldDef{glm::vec3(0.0f), 10});
        engine::physics::RegisterComponents();
    }
    void TearDown() override {
        physics_.reset();
        engine::physics::Layers::Reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
};

}  // namespace testing_support
