// The trigger on the way to the level's end hands the camera over to the character's model, once.
#include "game/gameplay/character/cameras/switch_camera_to_player_model.h"

#include <gtest/gtest.h>

#include "cameras_fixture.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"

namespace rumpus::gameplay::cameras {
namespace {

class ModelFollowTest : public testing_support::CamerasTest {
  protected:
    void SetUp() override {
        CamerasTest::SetUp();
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(
            *engine_, engine::physics::WorldDef{glm::vec3(0.0f), 10});
        engine::physics::RegisterComponents();
        character_ = std::make_shared<testing_support::FakeCharacter>();
        // Bound before any test calls InjectInto, so the view under test receives this fake and
        // the test can compare against its Root and Model.
        injector_.Bind<ICameraSubject>().ToValue(character_);
    }
    void TearDown() override {
        // The physics system was built on the engine, so it goes first, while the engine still
        // exists. The layers are global and are reset for the next test.
        physics_.reset();
        engine::physics::Layers::Reset();
        CamerasTest::TearDown();
    }
    engine::physics::BoxCollider& Collider(const char* name) {
        return engine::GameObject::Create(name).AddComponent<engine::physics::BoxCollider>();
    }
    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
    std::shared_ptr<testing_support::FakeCharacter> character_;
};

TEST_F(ModelFollowTest, TheFirstColliderInMakesTheCurrentCameraFollowTheModelAndNoLaterOne) {
    auto& controller = Build({"Home", "End"});
    controller.SwitchCameraTo(CameraType::End);
    auto* rig = controller.CurrentCamera()->Camera();
    // Starts on the root, so that finding the model afterwards proves the trigger changed it.
    rig->SetFollow(character_->Root());

    auto& trigger = engine::GameObject::Create("Model Trigger");
    auto& source = trigger.AddComponent<core::TriggerSource>();
    auto& view = trigger.AddComponent<SwitchCameraToPlayerModel>();
    injector_.InjectInto(view);

    // The enter event is called by hand, so no physics step or overlap is needed and its effect is
    // visible at once.
    source.OnTriggerEnter(Collider("First"));
    EXPECT_EQ(rig->Follow(), character_->Model());
    EXPECT_TRUE(view.HasFired());

    // Puts the root back, since a second firing would otherwise set the same model again and go
    // unnoticed.
    rig->SetFollow(character_->Root());
    source.OnTriggerEnter(Collider("Second"));
    EXPECT_EQ(rig->Follow(), character_->Root()) << "it fires once";
}

}  // namespace
}  // namespace rumpus::gameplay::cameras
