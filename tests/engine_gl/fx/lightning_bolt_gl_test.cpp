// A bolt on an offscreen GL context: bright along the line between its ends, dark elsewhere, and
// gone once its flash is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/fx/lightning_bolt.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine::render;

class LightningBoltGlTest : public testing_support::EngineTest {
  protected:
    static constexpr int Size = 128;
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        window_ = std::make_unique<GlWindow>(WindowOptions{"test", Size, Size, false, false, true});
        renderer_ = std::make_unique<GlRenderer>();
        camera_.position = {0, 0, 6};
        camera_.view = glm::lookAt(camera_.position, glm::vec3(0), glm::vec3(0, 1, 0));
        // The aspect ratio of 1 matches the square window; changing one without the other would
        // distort the positions that Pixel works out.
        camera_.projection =
            glm::perspective(glm::radians(camera_.fieldOfView), 1.0f, camera_.nearClip, camera_.farClip);
        camera_.clearColor = glm::vec4(0, 0, 0, 1);
        shots_ = testing_support::ScratchDir("gl");
    }
    void TearDown() override {
        // The renderer goes first, while the window and the GL context it draws with still exist.
        renderer_.reset();
        window_.reset();
        EngineTest::TearDown();
    }
    // Builds a new frame holding only the bolt's ribbon, so nothing from an earlier draw is
    // carried over. The picture is also saved to the scratch directory under the given name.
    Image Draw(engine::fx::LightningBolt& bolt, const char* name) {
        RenderFrame frame;
        frame.cameras.push_back(camera_);
        bolt.Ribbon()->Submit(frame);
        renderer_->Render(frame, {Size, Size});
        Image image = *renderer_->ReadPixels();
        SavePng(image, shots_ / (std::string(name) + ".png"));
        return image;
    }
    // The brightest pixel of the column within `rows` of the row, top row first.
    int BrightestNear(const Image& image, int x, int y, int rows) const {
        int best = 0;
        // The range is clamped to the image, so callers may ask for rows near or past an edge.
        // Only blue is compared, since it is the bolt's strongest channel.
        for (int r = std::max(0, y - rows); r <= std::min(Size - 1, y + rows); ++r)
            best = std::max(best, static_cast<int>(image.At(x, r).b));
        return best;
    }
    glm::ivec2 Pixel(const glm::vec3& world) const {
        const glm::vec3 p =
            glm::project(world, camera_.view, camera_.projection, glm::vec4(0, 0, Size, Size));
        // Projection counts y from the bottom and image rows count from the top, so the row is
        // flipped: y 0 becomes row 127.
        return {static_cast<int>(p.x), Size - 1 - static_cast<int>(p.y)};
    }

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    CameraView camera_;
    std::filesystem::path shots_;
};

TEST_F(LightningBoltGlTest, TheBoltLightsTheLineBetweenItsEndsThenFades) {
    auto& object = engine::GameObject::Create("Bolt");
    auto& bolt = object.AddComponent<engine::fx::LightningBolt>();
    bolt.Ribbon()->startWidth = bolt.Ribbon()->endWidth = 0.15f;
    bolt.Ribbon()->startColor = bolt.Ribbon()->endColor = glm::vec4(0.5f, 0.8f, 1.0f, 1.0f);
    const glm::vec3 from(-2, 0, 0), to(2, 0, 0);
    bolt.Fire(from, to);
    Image lit = Draw(bolt, "lightning_bolt");
    // The stray is at most jitter x length off the line on each cross axis: a band of rows.
    const int band = Pixel({0, bolt.jitter * 4.0f * 1.5f, 0}).y - Pixel({0, 0, 0}).y;
    // Takes ten samples from 0.05 to 0.95, leaving out the very ends of the bolt.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
        const glm::ivec2 p = Pixel(glm::mix(from, to, t));
        SCOPED_TRACE(t);
        // Rows grow downwards, so the band computed from a point above the line is negative and
        // needs its absolute value. One more row allows for rounding to whole pixels.
        EXPECT_GT(BrightestNear(lit, p.x, p.y, std::abs(band) + 1), 100) << "lit along the line";
    }
    // Covers rows 1 to 7 at the top of the picture; the check below covers 120 to 126 at the
    // bottom.
    EXPECT_LT(BrightestNear(lit, Size / 2, 4, 3), 10) << "dark above the bolt";
    EXPECT_LT(BrightestNear(lit, Size / 2, Size - 5, 3), 10) << "dark below the bolt";
    EXPECT_LT(BrightestNear(lit, 2, Size / 2, 3), 10) << "dark beyond its start";

    Frames(13);  // past the 0.2 s flash
    Image dark = Draw(bolt, "lightning_bolt_after");
    const glm::ivec2 mid = Pixel({0, 0, 0});
    // Half the size on either side of the middle covers the whole column, so the bolt cannot hide
    // by having strayed off the line.
    EXPECT_LT(BrightestNear(dark, mid.x, mid.y, Size / 2), 10);
}

}  // namespace
