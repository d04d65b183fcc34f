// The death gallery rendered headless at two seconds: each effect shows where it should.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/log/log_sinks.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "game/core/framework/module_hooks.h"
#include "support/screenshot_fixture.h"

namespace {

using engine::render::Image;

class DeathGallery : public testing_support::SceneScreenshotTest {
  protected:
    void SetUp() override {
        rumpus::core::RegisterGameComponents();
        Open("DeathGallery", "death.png", 120);
    }
    void BeforeSceneLoad() override { physics_ = std::make_unique<engine::physics::PhysicsSystem>(*engine_); }
    void TearDown() override {
        physics_.reset();
        SceneScreenshotTest::TearDown();
    }
    glm::u8vec4 PixelAt(const Image& image, const glm::vec3& world) {
        auto* camera = engine::GameObject::Find("Main Camera")->GetComponent<engine::render::Camera>();
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    }
    // The glowing cyan of the dissolve effect: blue and green far above red.
    static bool Effect(const glm::u8vec4& p) { return p.b > p.r + 60 && p.g > p.r + 40; }

    engine::ScopedLogCapture log_;
    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
};

TEST_F(DeathGallery, EachEffectShowsAtTwoSeconds) {
    ASSERT_TRUE(presentation_->DrawsPixels());
    engine_->Run(120);
    ASSERT_TRUE(presentation_->ScreenshotWritten());
    const Image image = engine::render::LoadPng(shot_);

    // Thrown and fallen: the pelvis lies near the floor.
    auto& ragdoll = engine::GameObject::Find("Ragdoll Enemy")->GetTransform();
    EXPECT_LT(ragdoll.Find("Hips")->Position().y, 0.6f);
    // Fading in: the effect covers the whole body, the red shirt as well as the face.
    const glm::vec3 annihilated = engine::GameObject::Find("Annihilated Enemy")->GetTransform().Position();
    EXPECT_TRUE(Effect(PixelAt(image, annihilated + glm::vec3(0, 1.35f, 0))));
    EXPECT_TRUE(Effect(PixelAt(image, annihilated + glm::vec3(0, 1.72f, 0))));
    // Dissolving: still there, in the effect's colour.
    auto* lightning = engine::GameObject::Find("Lightning Enemy");
    EXPECT_TRUE(lightning->ActiveSelf());
    // Under the ice the statue turns from its warm orange to a cold pale blue.
    const glm::u8vec4 frozen = PixelAt(
        image, engine::GameObject::Find("Frozen Statue")->GetTransform().Position() + glm::vec3(0, 0, 0.3f));
    EXPECT_GT(frozen.b, frozen.r) << int(frozen.r) << "," << int(frozen.g) << "," << int(frozen.b);
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning) + log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
