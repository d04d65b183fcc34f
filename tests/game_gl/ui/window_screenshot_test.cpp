// The packaged demo window and info pop-up as a player sees them: headless GL, the real
// templates and sprites, a screenshot, and pixel probes on the buttons, title and backdrop.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/image.h"
#include "game/ui/demo_window.h"
#include "game/ui/ui_builder.h"
#include "game_gl/ui/ui_screenshot_fixture.h"

namespace {

using engine::render::Image;

using WindowScreenshotTest = testing_support::UiScreenshotTest;

// Rows from the top. The window is 620 x 760 around (360, 660) on the 720 x 1280 screen.
void ExpectDemoWindow(const Image& image) {
    // The probes below are fixed pixel positions, so a picture of another size ends the helper
    // here instead of being read at the wrong places.
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    // The window covers x 50 to 670 and rows 280 to 1040, so this point lies outside it. The
    // fixture's backdrop has 0.95 blue, about 242 of 255, so a blue below 140 needs the dimming.
    auto backdrop = image.At(20, 1260);
    EXPECT_LT(backdrop.r, 110) << "the backdrop is dimmed behind the window";
    EXPECT_LT(backdrop.b, 140);
    auto panel = image.At(120, 640);
    EXPECT_GT(panel.r, 225) << "a light cream panel";
    EXPECT_GT(panel.g, 220);
    auto primary = image.At(230, 828);
    EXPECT_GT(primary.g, primary.r + 80) << "the green primary button";
    EXPECT_GT(primary.g, primary.b + 60);
    auto ring = image.At(183, 954);
    EXPECT_LT(ring.r, 160) << "the secondary button's outline";
    EXPECT_GT(ring.b, ring.r);
    // Read together with the ring: dark at the edge and cream a few pixels further in means the
    // button has no fill.
    auto inside = image.At(200, 930);
    EXPECT_GT(inside.r, 225) << "the secondary button is only an outline";
    auto title = image.At(140, 285);
    EXPECT_GT(title.r, 220) << "the orange title ribbon";
    EXPECT_LT(title.b, 120);
    auto star = image.At(360, 450);
    EXPECT_GT(star.r, 220) << "the gold star";
    EXPECT_GT(star.g, 160);
    EXPECT_LT(star.b, 100);
}

TEST_F(WindowScreenshotTest, DemoWindowHasAPanelTitleStarAndTwoButtonStyles) {
    // The lambda is generic, which makes `builder` a dependent type, so calling the member
    // template needs the `template` keyword.
    Image image = Shoot("demo_window.png", 40,
                        [](auto& builder) { builder.template CreateWindow<rumpus::ui::DemoWindow>(); });
    ExpectDemoWindow(image);
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(WindowScreenshotTest, InfoPopUpShowsItsTextOverTheWindow) {
    Image image = Shoot("info_pop_up.png", 40, [](auto& builder) {
        builder.template CreateWindow<rumpus::ui::DemoWindow>();
        builder.ShowInfoPopUp("Nice kick!");
    });
    // The same window probes must still hold, so the pop-up may not cover any of those points; the
    // highest is at row 285.
    ExpectDemoWindow(image);
    // The scan covers 520 x 104 = 54080 pixels and ends at row 207, above the window's top at 280.
    // Navy must therefore fill more than half of it, while the text needs just a small share.
    int white = 0, navy = 0;
    for (int y = 104; y < 208; ++y)
        for (int x = 100; x < 620; ++x) {
            auto p = image.At(x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230)
                ++white;
            else if (p.r < 60 && p.g < 70 && p.b > 60 && p.b < 120)
                ++navy;
        }
    EXPECT_GT(white, 400) << "the text in white";
    EXPECT_GT(navy, 30000) << "on the navy pop-up panel";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
