/*
 * Checks what becomes of a tap: the first tap, an ordinary one or nothing, depending on the input
 * mode, the UI under it and the tap blockers. A tap is scripted for a coming frame, passes through
 * the input provider and is written down by listeners as text, so a single list shows both what
 * arrived and in which order. The last test attaches a logger to the same input and reads the log
 * instead.
 */
#include <gtest/gtest.h>

#include "game/gameplay/character/input/input_logger.h"
#include "input_fixture.h"

namespace {

using namespace rumpus::gameplay::character;

class PlayerTapsTest : public testing_support::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        taps_ = injector_.GetInstance<IPlayerTaps>();
        taps_->OnFirstTap().AddListener([this](glm::vec2 p) { seen_.push_back("first " + Xy(p)); });
        taps_->OnTap().AddListener([this](glm::vec2 p) { seen_.push_back("tap " + Xy(p)); });
    }
    void TapAt(glm::vec2 p) {
        // Scripted for a frame still to come. The three frames then carry the tap through to its
        // release, so it is over when the caller goes on.
        script_->Tap(NextFrame(), p, 2);
        Frames(3);
    }
    std::shared_ptr<IPlayerTaps> taps_;
    std::vector<std::string> seen_;
};

TEST_F(PlayerTapsTest, ModesDecideWhatATapMeans) {
    EXPECT_EQ(taps_->Mode(), InputMode::Off) << "input starts off";
    TapAt({10, 10});
    taps_->SetMode(InputMode::TapOnly);
    EXPECT_EQ(taps_->Mode(), InputMode::TapOnly);
    TapAt({20, 20});
    EXPECT_EQ(taps_->Mode(), InputMode::Full) << "the first tap ends tap-only mode";
    TapAt({30, 30});
    taps_->SetMode(InputMode::Off);
    EXPECT_FALSE(provider_->IsEnabled());
    TapAt({40, 40});
    provider_->Enable();  // others switch the provider directly (stairs, shop): the mode comes back
    // Enabling the provider brings back Full, the mode from before the switch to Off, and not
    // TapOnly.
    EXPECT_EQ(taps_->Mode(), InputMode::Full);
    TapAt({50, 50});
    // Two of the five taps are missing: 10,10 and 40,40 fell while input was off. 20,20 is
    // reported as the first tap only, not as an ordinary one too.
    EXPECT_EQ(seen_, (std::vector<std::string>{"first 20,20", "tap 30,30", "tap 50,50"}));
}

TEST_F(PlayerTapsTest, TapsOnTheUiOrClaimedByABlockerAreSwallowed) {
    MakeButtonImage({0, 0}, {200, 100});  // a button in the bottom left corner
    bool fireHeld = false;
    // The blocker reads fireHeld by reference, so the test can switch its answer without
    // registering it again. The returned number is what removes it later.
    uint64_t blocker = taps_->AddTapBlocker([&](glm::vec2) { return fireHeld; });
    taps_->SetMode(InputMode::TapOnly);

    TapAt({100, 50});  // on the button
    fireHeld = true;
    TapAt({400, 600});  // a held fire button claims it
    EXPECT_EQ(taps_->Mode(), InputMode::TapOnly) << "a swallowed tap keeps waiting for the first tap";
    std::vector<std::string> pointerDowns;
    provider_->OnPointerDown().AddListener([&](glm::vec2 p) { pointerDowns.push_back(Xy(p)); });
    TapAt({100, 50});
    EXPECT_EQ(pointerDowns, (std::vector<std::string>{"100,50"}))
        << "the provider itself still reports every press";

    fireHeld = false;
    // The point swallowed above now counts, and as the first tap, since the mode is still TapOnly.
    TapAt({400, 600});
    taps_->RemoveTapBlocker(blocker);
    // The flag is set again to show that it no longer matters once the blocker is removed.
    fireHeld = true;
    TapAt({401, 601});
    EXPECT_EQ(seen_, (std::vector<std::string>{"first 400,600", "tap 401,601"}));
}

TEST_F(PlayerTapsTest, TheLoggerWritesWhatItsFlagsAllow) {
    auto& logger = engine::GameObject::Create("Logger").AddComponent<InputLogger>();
    logger.logTap = true;
    logger.logPointer = true;  // pointer down and up, but no moves
    logger.logDrag = true;
    logger.logDragMove = true;
    Frames(1);
    provider_->Enable();
    const uint64_t f = NextFrame();
    // Pressed in one frame and moved and released by the next, so each drag event is expected
    // exactly once.
    script_->Drag(f, f + 1, {10, 20}, {30, 20});
    Frames(2);
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Pointer down at position: (10.00, 20.00)"), 1);
    EXPECT_EQ(log_->Count("Pointer move"), 0);
    EXPECT_EQ(
        log_->Count(
            "<color=green>Input:</color> Drag start event, info: (DragInfo) start position: (10.00, 20.00)"),
        1);
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Drag event, info:"), 1);
    // The drag's release is reported as a tap too, at the point where it ended.
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Tap at position: (30.00, 20.00)"), 1);
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Pointer up at position: (30.00, 20.00)"), 1);
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Drag end event, info:"), 1);
    engine::GameObject::Destroy(logger.GetGameObject());
    // The frame lets the destruction take effect. The log is cleared after it, so only lines from
    // the tap below could be counted.
    Frames(1);
    log_->Clear();
    TapAt({5, 5});
    EXPECT_EQ(log_->Count("Input:"), 0) << "a destroyed logger has unsubscribed";
}

}  // namespace
