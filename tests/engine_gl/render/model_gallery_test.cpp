// The model gallery rendered headless: posed skinned characters show where their bones put them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/shell/presentation.h"
#include "support/screenshot_fixture.h"

namespace {

using namespace engine::render;

class ModelGallery : public testing_support::SceneScreenshotTest {
  protected:
    void SetUp() override { Open("ModelGallery", "gallery.png"); }
    // The pixel (column, row from the top) where a world point appears.
    glm::ivec2 PixelOf(const glm::vec3& world) {
        auto* camera = engine::GameObject::Find("Main Camera")->GetComponent<Camera>();
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), 1280 - 1 - static_cast<int>(screen.y)};
    }
    // Skin in light or shade: warm, red over green over blue (the backdrop is near grey, the
    // clothes blue).
    static bool Skin(const glm::u8vec4& p) { return p.r > 90 && p.r > p.g + 12 && p.g > p.b + 8; }
};

TEST_F(ModelGallery, StandingAndClimbingPlayersShowTheirHandsWhereTheirPosesPutThem) {
    ASSERT_TRUE(presentation_->DrawsPixels());
    engine_->Run(3);
    ASSERT_TRUE(presentation_->ScreenshotWritten());
    Image image = LoadPng(shot_);

    auto& standing = engine::GameObject::Find("Player 0")->GetTransform();  // idle
    auto& climbing = engine::GameObject::Find("Player 3")->GetTransform();  // climb, arms up
    auto hand = [](engine::Transform& player) {
        return player.Find("Hips/Spine/UpperArm.L/LowerArm.L/Hand.L")->TransformPoint({0, -0.05f, 0});
    };
    glm::vec3 standingHand = hand(standing), climbingHand = hand(climbing);
    ASSERT_GT(climbingHand.y - climbing.Position().y, 1.9f)
        << "the climb clip raised the hand above the head";
    ASSERT_LT(standingHand.y - standing.Position().y, 1.0f) << "idle hands hang down";

    auto at = [&](glm::vec3 world) {
        glm::ivec2 p = PixelOf(world);
        return image.At(p.x, p.y);
    };
    EXPECT_TRUE(Skin(at(standingHand))) << "the standing player's hand by its side";
    EXPECT_TRUE(Skin(at(climbingHand))) << "the climbing player's hand up high";
    // And each pose leaves empty the place where the other put the hand.
    EXPECT_FALSE(Skin(at(climbing.Position() + (standingHand - standing.Position()))));
    EXPECT_FALSE(Skin(at(standing.Position() + (climbingHand - climbing.Position()))));
}

}  // namespace
