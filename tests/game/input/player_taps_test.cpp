/*
 * Taps from the scripted pointer pass through the provider to the player taps, which decide by
 * mode whether each is dropped, raised as the first tap or raised as an ordinary one. seen_ keeps
 * both kinds in one list, so their order is checked as well. Blockers, which may swallow a tap in
 * the mode they were added for, are tried with held buttons. The last test follows the same input
 * into the log through the logger component.
 */
#include <gtest/gtest.h>

#include "game/input/input_logger.h"
#include "input_fixture.h"

namespace {

using namespace rumpus::input;

class PlayerTapsTest : public testing_support::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        taps_ = injector_.GetInstance<IPlayerTaps>();
        taps_->OnFirstTap().AddListener([this](glm::vec2 p) { seen_.push_back("first " + Xy(p)); });
        taps_->OnTap().AddListener([this](glm::vec2 p) { seen_.push_back("tap " + Xy(p)); });
    }
    void TapAt(glm::vec2 p) {
        // Held for two frames, about 0.03 s, so it counts as a tap; the third frame handles the
        // release.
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
    // The tap that ends tap-only mode is raised as the first tap alone, which is why the list
    // below has no "tap 20,20".
    EXPECT_EQ(taps_->Mode(), InputMode::Full) << "the first tap ends tap-only mode";
    TapAt({30, 30});
    taps_->SetMode(InputMode::Off);
    EXPECT_FALSE(provider_->IsEnabled());
    TapAt({40, 40});
    provider_->Enable();  // others switch the provider directly (stairs, shop): the mode comes back
    EXPECT_EQ(taps_->Mode(), InputMode::Full);
    TapAt({50, 50});
    EXPECT_EQ(seen_, (std::vector<std::string>{"first 20,20", "tap 30,30", "tap 50,50"}));
}

TEST_F(PlayerTapsTest, OnlyTheHeldButtonOfTheModeSwallowsATap) {
    MakeButtonImage({0, 0}, {200, 100});  // a HUD image in the bottom left corner
    bool fireHeld = false, shopHeld = false;
    // A blocker that returns true swallows the tap. It is asked only in its own mode, and the
    // returned id is what removes it later.
    uint64_t fire = taps_->AddTapBlocker(InputMode::Full, [&](glm::vec2) { return fireHeld; });
    taps_->AddTapBlocker(InputMode::TapOnly, [&](glm::vec2) { return shopHeld; });
    std::vector<std::string> pointerDowns;
    provider_->OnPointerDown().AddListener([&](glm::vec2 p) { pointerDowns.push_back(Xy(p)); });

    taps_->SetMode(InputMode::TapOnly);
    shopHeld = true;
    TapAt({400, 600});  // reaching for the shop
    EXPECT_EQ(taps_->Mode(), InputMode::TapOnly) << "a swallowed tap keeps waiting for the first tap";
    shopHeld = false;
    fireHeld = true;
    TapAt({100, 50});  // on the image, the fire button held: neither blocks the first tap
    fireHeld = false;
    TapAt({110, 60});  // on the image
    shopHeld = true;
    TapAt({120, 70});  // the shop button no longer matters after the first tap
    fireHeld = true;
    TapAt({130, 80});  // a held fire button claims it
    taps_->RemoveTapBlocker(fire);
    TapAt({140, 90});
    EXPECT_EQ(seen_, (std::vector<std::string>{"first 100,50", "tap 110,60", "tap 120,70", "tap 140,90"}));
    // Of the six presses four reach seen_; the ones at (400, 600) and (130, 80) are swallowed as
    // taps, but their pointer downs are still raised.
    EXPECT_EQ(pointerDowns.size(), 6u) << "the provider itself still reports every press";
}

TEST_F(PlayerTapsTest, TheLoggerWritesWhatItsFlagsAllow) {
    auto& logger = engine::GameObject::Create("Logger").AddComponent<InputLogger>();
    logger.logTap = true;
    logger.logPointer = true;  // pointer down and up, but no moves
    logger.logDrag = true;
    logger.logDragMove = true;
    // Gives the logger a frame to subscribe before any input arrives.
    Frames(1);
    provider_->Enable();
    const uint64_t f = NextFrame();
    // Press and release lie one frame apart, so there is exactly one drag step, and the quick
    // release also counts as a tap at the end position.
    script_->Drag(f, f + 1, {10, 20}, {30, 20});
    Frames(2);
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Pointer down at position: (10.00, 20.00)"), 1);
    EXPECT_EQ(log_->Count("Pointer move"), 0);
    EXPECT_EQ(
        log_->Count(
            "<color=green>Input:</color> Drag start event, info: (DragInfo) start position: (10.00, 20.00)"),
        1);
    // This text does not occur in the start or end lines, so only the step is counted.
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Drag event, info:"), 1);
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Tap at position: (30.00, 20.00)"), 1);
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Pointer up at position: (30.00, 20.00)"), 1);
    EXPECT_EQ(log_->Count("<color=green>Input:</color> Drag end event, info:"), 1);
    engine::GameObject::Destroy(logger.GetGameObject());
    Frames(1);
    // Drops the lines of the drag above, so that any input line found afterwards could only be a
    // new one.
    log_->Clear();
    TapAt({5, 5});
    EXPECT_EQ(log_->Count("Input:"), 0) << "a destroyed logger has unsubscribed";
}

}  // namespace
