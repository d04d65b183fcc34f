// The test room through the whole presentation, headless: offscreen GL, the scene file, the UI,
// a screenshot written as a player would get it, and a scripted tap reaching a button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_device.h"
#include "engine/input/scripted_pointer.h"
#include "engine/render/render_device.h"
#include "engine/shell/presentation.h"
#include "engine/ui/button.h"
#include "support/screenshot_fixture.h"

namespace {

using namespace engine::render;

class TestRoom : public testing_support::SceneScreenshotTest {
  protected:
    void SetUp() override { Open("TestRoom", "test_room.png"); }
};

TEST_F(TestRoom, ScreenshotShowsFloorCharacterAndLabel) {
    ASSERT_TRUE(presentation_->DrawsPixels());
    engine_->Run(3);
    // An assertion rather than an expectation, because everything after it reads the file and
    // would only report noise if no screenshot existed.
    ASSERT_TRUE(presentation_->ScreenshotWritten());
    Image image = LoadPng(shot_);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);

    auto floor = image.At(360, 1000);  // rows from the top
    EXPECT_GT(floor.g, floor.r + 20) << "green floor below the character";
    EXPECT_GT(floor.g, floor.b + 10);
    auto character = image.At(360, 700);
    EXPECT_GT(character.r, 180) << "the orange capsule in the middle";
    EXPECT_LT(character.b, 90);

    // The title label: white and yellow letters on a dark panel near the top.
    int white = 0, yellow = 0, dark = 0;
    // The scanned box is 630 by 100 pixels, 63,000 in all, so the 20,000 dark pixels asked for
    // below are a little under a third of it.
    for (int y = 45; y < 145; ++y)
        for (int x = 45; x < 675; ++x) {
            auto p = image.At(x, y);
            // The else-if chain puts a pixel in at most one count. Blended letter edges that fit
            // none of the three ranges are left out, which is why the thresholds are lower bounds
            // and not exact totals.
            if (p.r > 230 && p.g > 230 && p.b > 230)
                ++white;
            else if (p.r > 220 && p.g > 170 && p.b < 110)
                ++yellow;
            else if (p.r < 70 && p.g < 70 && p.b < 90)
                ++dark;
        }
    EXPECT_GT(white, 300) << "\"Rumpus\" in white";
    EXPECT_GT(yellow, 300) << "\"test room\" in its colour tag's yellow";
    EXPECT_GT(dark, 20000) << "the panel behind the label";
}

TEST_F(TestRoom, ScriptedTapClicksTheButtonAndIsMarkedAsUi) {
    auto* buttonObject = engine::GameObject::Find("Tap Button");
    ASSERT_NE(buttonObject, nullptr);
    int clicks = 0;
    buttonObject->GetComponent<engine::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    auto script = std::make_shared<engine::input::ScriptedPointer>();
    script->Tap(2, {360, 115}).Tap(4, {360, 640});
    presentation_->Pointer().AddSource(script);
    // Both flags start at the opposite of what is expected, so a press that never arrives fails
    // the test too.
    bool pressOnUi = false, pressOnGame = true;
    // Run(6) returns only after its frames are over, so the events have to be looked at from
    // inside the frames.
    auto watch = engine_->AddStageCallback(engine::FrameStage::Update, "watch", [&] {
        for (const auto& e : presentation_->Pointer().Events()) {
            if (e.phase != engine::input::PointerPhase::Press) continue;
            // The y of 300 separates the two scripted taps: 115 is taken as the button's press,
            // 640 as the room's.
            if (e.position.y < 300)
                pressOnUi = e.overUi;
            else
                pressOnGame = e.overUi;
        }
    });
    engine_->Run(6);
    // Exactly one: the second tap, out on the room, must not reach the button.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pressOnUi) << "the press on the button belongs to the UI";
    EXPECT_FALSE(pressOnGame) << "a press on the room is the game's";
}

}  // namespace
