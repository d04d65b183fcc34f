// RectTransform placement: anchors, pivots, offsets, canvas scaling and layout groups.
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using namespace engine::ui;

// Corner 0 is the bottom-left and corner 2 the top-right, which is enough to describe an unrotated
// rectangle. The text names the failing case.
void ExpectCorners(const RectTransform& rt, glm::vec2 min, glm::vec2 max, const std::string& what) {
    glm::vec2 c[4];
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, min.x, 1e-3) << what;
    EXPECT_NEAR(c[0].y, min.y, 1e-3) << what;
    EXPECT_NEAR(c[2].x, max.x, 1e-3) << what;
    EXPECT_NEAR(c[2].y, max.y, 1e-3) << what;
}

class RectLayout : public testing_support::UiTest {};

TEST_F(RectLayout, AnchorsAndPivotsPlaceTheRectangle) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, max;  // expected screen corners on a 720x1280 canvas
    };
    // The size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at
    // anchoredPosition from the matching point between the anchors. For the top-right case the
    // pivot is (720 - 10, 1280 - 20) = (710, 1260), and a 100 x 50 rectangle reaches back to (610,
    // 1210).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615}, {410, 665}},
        {"bottom-left pivot at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {360, 640},
         {460, 690}},
        {"top-right corner, pivot top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {610, 1210},
         {710, 1260}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30}, {700, 1250}},
        {"bottom bar stretched sideways", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, 10}, {720, 90}},
        {"pivot moves a stretched rect", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}, {5, 5}, {725, 1285}},
    };
    auto& canvas = MakeCanvas();
    for (const auto& c : cases) {
        auto& rt = MakeRect(canvas, c.what);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        // Corners follow the fields just set; no refresh or frame is needed for plain anchoring.
        ExpectCorners(rt, c.min, c.max, c.what);
    }
}

TEST_F(RectLayout, ChildrenFollowParentsAndScale) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas, "Panel", {200, 200});
    // The panel's centre moves to (460, 640), so it spans 360..560 by 540..740. The child's
    // anchors take the left half of that, 360..460.
    panel.anchoredPosition = {100, 0};
    auto& child = MakeRect(panel.GetGameObject(), "Child", {0, 0});
    child.anchorMin = {0, 0};
    child.anchorMax = {0.5f, 1};
    ExpectCorners(child, {360, 540}, {460, 740}, "left half of a panel moved right");

    // Scaling happens about the pivot at (460, 640): the left edge 360 moves halfway in to 410,
    // while the child's right edge lies on the pivot and stays.
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectCorners(child, {410, 590}, {460, 690}, "scaled about the panel's pivot");
    EXPECT_TRUE(child.ContainsScreenPoint({430, 640}));
    // This point is still inside the scaled panel, which reaches 510, but outside the child.
    EXPECT_FALSE(child.ContainsScreenPoint({470, 640}));
}

TEST_F(RectLayout, CanvasScalesWithTheScreen) {
    auto& o = MakeCanvas();
    auto& canvas = *o.GetComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {720, 1280};
    struct Case {
        int width, height;
        float match, scale;
    };
    // At 360 x 1280 the width ratio is 0.5 and the height ratio 1. Match 0 takes the width, 1 the
    // height, and 0.5 their geometric mean, sqrt(0.5 x 1) = 0.707. Order matters here: the rows
    // with a zero side expect the scale left by the row before them, so new rows must not go in
    // between.
    for (auto c : {Case{720, 1280, 0.5f, 1.0f}, Case{1440, 2560, 0.5f, 2.0f}, Case{360, 1280, 0.0f, 0.5f},
                   Case{360, 1280, 1.0f, 1.0f}, Case{360, 1280, 0.5f, std::sqrt(0.5f)},
                   // A minimised window (no size, or none on one side) keeps the last scale.
                   Case{0, 0, 0.5f, std::sqrt(0.5f)}, Case{0, 1280, 0.5f, std::sqrt(0.5f)},
                   Case{720, 0, 0.5f, std::sqrt(0.5f)}}) {
        engine::render::Screen::SetSize(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5)
            << c.width << "x" << c.height << " match " << c.match;
    }
    // A full-screen child covers the screen whatever the scale.
    engine::render::Screen::SetSize(1440, 2560);
    // Both ratios are 2 at this size, so the match value left over from the loop has no influence
    // on the result.
    auto& full = MakeRect(o, "Full");
    full.Stretch();
    ExpectCorners(full, {0, 0}, {1440, 2560}, "stretched on a scaled canvas");
}

TEST_F(RectLayout, VerticalLayoutStacksChildrenFromTheTop) {
    auto& canvas = MakeCanvas();
    auto& list = MakeRect(canvas, "List", {300, 400});
    auto& group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding: the first child starts at 840 - 20 = 820.
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    // The children's width of 50 is replaced by 300 - 10 - 10 = 280. Their height is not
    // controlled, so they keep 40 and 60.
    group.controlChildWidth = true;
    group.forceExpandWidth = true;
    auto& a = MakeRect(list.GetGameObject(), "A", {50, 40});
    auto& b = MakeRect(list.GetGameObject(), "B", {50, 60});
    auto& hidden = MakeRect(list.GetGameObject(), "Hidden", {50, 60});
    hidden.GetGameObject().SetActive(false);
    // The group places its children during the refresh, so the corners are read only after it.
    UiSystem::Refresh();
    // The list spans x 210..510, y 440..840.
    ExpectCorners(a, {220, 780}, {500, 820}, "first child under the top padding, full width");
    // A ends at 780, the spacing brings B's top to 775, and its height of 60 takes it down to 715.
    ExpectCorners(b, {220, 715}, {500, 775}, "second child below it after the spacing");
}

TEST_F(RectLayout, HorizontalLayoutCentresPreferredSizes) {
    auto& canvas = MakeCanvas();
    auto& row = MakeRect(canvas, "Row", {400, 100});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.childAlignment = TextAnchor::MiddleCenter;
    group.spacing = 20;
    auto& a = MakeRect(row.GetGameObject(), "A", {100, 40});
    auto& b = MakeRect(row.GetGameObject(), "B", {60, 80});
    UiSystem::Refresh();
    // 100 + 20 + 60 = 180 wide, centred in 160..560: starts at 270.
    ExpectCorners(a, {270, 620}, {370, 660}, "first, vertically centred");
    // B starts at 270 + 100 + 20 = 390. The row is centred on y 640, so a height of 80 gives
    // 600..680.
    ExpectCorners(b, {390, 600}, {450, 680}, "second");
}

}  // namespace
