// Image geometry: 9-slice borders keep their size, fills cover the right part of the rectangle.
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "ui_fixture.h"

namespace {

using namespace engine::ui;
using engine::render::UiDrawList;

// Reads the draw list itself instead of rendered pixels, so sizes and positions can be compared as
// exact numbers.
class ImageGeometry : public testing_support::UiTest {
  protected:
    // Bounds of every vertex drawn, in screen pixels.
    static glm::vec4 Extent(const UiDrawList& list) {
        // Starts inverted, so the first vertex replaces all four values. A list with no vertices
        // returns this inverted box, which is why empty draws are checked by quad count instead.
        glm::vec4 e{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& v : list.vertices)
            e = {std::min(e.x, v.position.x), std::min(e.y, v.position.y), std::max(e.z, v.position.x),
                 std::max(e.w, v.position.y)};
        return e;
    }
    // Collects into a fresh list on each call, so a test can change the image and draw again
    // without counting earlier quads.
    UiDrawList Draw() {
        UiDrawList list;
        UiSystem::Draw(list);
        return list;
    }
};

TEST_F(ImageGeometry, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    auto& canvas = MakeCanvas();
    auto& image = MakeImage(canvas, "Panel", {200, 200}, {300, 100});  // x 50..350, y 150..250
    image.sprite = Sprite::FromTexture(
        std::make_shared<engine::render::Texture>(engine::render::Image(64, 64)), {16, 16, 16, 16});
    image.type = ImageType::Sliced;
    auto list = Draw();
    ASSERT_EQ(list.QuadCount(), 9u);
    // The bottom-left corner piece is 16 x 16 whatever the stretch, with the sprite's corner texels.
    const auto& v = list.vertices;
    // Vertex 0 is the piece's bottom-left and vertex 2 its opposite corner: 200 - 300/2 = 50, then
    // 50 + 16 = 66. The uv is 16 of 64 texels, 0.25.
    EXPECT_EQ(v[0].position, glm::vec2(50, 150));
    EXPECT_EQ(v[2].position, glm::vec2(66, 166));
    EXPECT_EQ(v[2].uv, glm::vec2(0.25f, 0.25f));

    image.fillCenter = false;
    EXPECT_EQ(Draw().QuadCount(), 8u);
    // Two 16-unit borders need 32 units but only 16 are there. The pieces must shrink to stay
    // within 200 ± 8 instead of spilling out.
    image.GetGameObject().GetComponent<RectTransform>()->sizeDelta = {16, 16};  // half the borders
    auto small = Draw();
    EXPECT_EQ(Extent(small), glm::vec4(192, 192, 208, 208));
}

TEST_F(ImageGeometry, FillsCoverTheirShare) {
    auto& canvas = MakeCanvas();
    auto& image = MakeImage(canvas, "Bar", {200, 200}, {200, 100});  // x 100..300, y 150..250
    image.type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        glm::vec4 extent;
    };
    // Origin 0 fills from the left or bottom, 1 from the right or top. A quarter of the 200-wide
    // bar is 50, so it covers 100..150 or 250..300.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 150, 150, 250}},
        {FillMethod::Horizontal, 1, 0.25f, {250, 150, 300, 250}},
        {FillMethod::Vertical, 0, 0.5f, {100, 150, 300, 200}},
        {FillMethod::Vertical, 1, 0.5f, {100, 200, 300, 250}},
        {FillMethod::Radial360,
         0,
         0.25f,
         {200, 200, 300, 250}},  // clockwise from the top: the top-right quarter
        {FillMethod::Radial360, 0, 1.0f, {100, 150, 300, 250}},
        {FillMethod::Horizontal, 0, 2.0f, {100, 150, 300, 250}},  // clamped
    };
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        glm::vec4 e = Extent(Draw());
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(e[k], c.extent[k], 1e-3) << int(c.method) << " " << c.amount << " " << k;
    }
    // An empty fill must emit no quad at all, not one of zero area.
    image.fillAmount = 0;
    EXPECT_EQ(Draw().QuadCount(), 0u);
}

TEST_F(ImageGeometry, GroupAlphaAndTintMultiplyTheColour) {
    auto& canvas = MakeCanvas();
    auto& group = canvas.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    auto& image = MakeImage(canvas, "Faded", {100, 100});
    image.color = {1, 0.5f, 1, 0.8f};
    image.SetTint({0.5f, 1, 1, 1});
    auto list = Draw();
    ASSERT_EQ(list.QuadCount(), 1u);
    // Each channel is colour times tint, and alpha also takes the group: 0.8 x 1 x 0.5 = 0.4.
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0.5f, 0.5f, 1, 0.4f));
    group.alpha = 0;
    EXPECT_EQ(Draw().QuadCount(), 0u) << "invisible graphics add nothing";
}

}  // namespace
