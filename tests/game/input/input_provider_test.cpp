/*
 * Scripted presses, drags and hovers run through the real input path, and the provider's events
 * are compared as ordered text. A press opens a drag at once, and a release gives the tap, if
 * there is one, then the pointer up, then the drag end. Enabling and disabling in the middle of a
 * press are tried against the same record. The last two tests need no frames: one removes parts
 * from the action description to see which lookups fail, the other checks the geometry and text of
 * DragInfo.
 */
#include <gtest/gtest.h>

#include "game/input/input_actions.h"
#include "input_fixture.h"

namespace {

using namespace rumpus::input;
using Events = std::vector<std::string>;

class InputProviderTest : public testing_support::InputTest {};

TEST_F(InputProviderTest, TapIsAPressReleasedWithinTwoTenthsOfARealSecond) {
    struct Case {
        uint64_t heldFrames;  // 60 frames per second
        double timeScale;
        bool tap;
    };
    // At 60 frames per second 12 frames are 0.2 s and 13 are about 0.217 s, so the limit lies
    // between these two cases.
    const Case cases[] = {
        {1, 1.0, true},   {11, 1.0, true},  {12, 1.0, true},  // 0.2 s exactly still counts
        {13, 1.0, false}, {30, 1.0, false}, {11, 0.1, true},  // slow motion does not stretch the limit
        {13, 3.0, false},                                     // nor does fast motion shrink it
    };
    provider_->Enable();
    RecordEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.heldFrames << " frames at time scale " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        events_.clear();
        script_->Tap(NextFrame(), {50, 60}, c.heldFrames);
        // The press takes the first frame and the release comes heldFrames later, so one more
        // frame is needed: a hold of 11 frames ends in the 12th.
        Frames(int(c.heldFrames) + 1);
        Events expected{"down 50,60", "drag start 50,60 d0,0"};
        if (c.tap) expected.push_back("tap 50,60");  // before the hold ends: the fire button relies on it
        expected.insert(expected.end(), {"up 50,60", "drag end 50,60 d0,0"});
        EXPECT_EQ(events_, expected);
    }
}

TEST_F(InputProviderTest, DragStepsCarryDeltasAndHoverMovesAreNoDrag) {
    provider_->Enable();
    RecordEvents();
    const uint64_t f = NextFrame();
    // The pointer covers (60, 30) in three frames after the press, which makes each step (20, 10).
    script_->Drag(f, f + 3, {100, 100}, {160, 130});
    Frames(4);
    EXPECT_EQ(events_,
              (Events{"down 100,100", "drag start 100,100 d0,0", "move 120,110", "drag 120,110 d20,10",
                      "move 140,120", "drag 140,120 d20,10", "move 160,130", "drag 160,130 d20,10",
                      // released within 0.2 s: a quick swipe is a tap too
                      "tap 160,130", "up 160,130", "drag end 160,130 d0,0"}));
    EXPECT_FALSE(provider_->CurrentDrag().has_value());

    events_.clear();
    script_->Tap(NextFrame(), {10, 20}, 1);  // a press without movement
    Frames(2);
    EXPECT_EQ(events_, (Events{"down 10,20", "drag start 10,20 d0,0", "tap 10,20", "up 10,20",
                               "drag end 10,20 d0,0"}));
}

TEST_F(InputProviderTest, HoveringMovesReportThePointerOnly) {
    provider_->Enable();
    RecordEvents();
    // A pointer source that only moves: a mouse over the window.
    struct Hover : engine::input::IPointerSource {
        // Moves without ever pressing, so the provider has a position to report but no drag to
        // open.
        void Poll(uint64_t, engine::input::PointerDevice& d) override { d.Move(0, {30, 40}); }
    };
    auto hover = std::make_shared<Hover>();
    presentation_->Pointer().AddSource(hover);
    Frames(1);
    presentation_->Pointer().RemoveSource(hover);
    EXPECT_EQ(events_, (Events{"move 30,40"}));
    EXPECT_FALSE(provider_->CurrentDrag().has_value());
}

TEST_F(InputProviderTest, DisabledInputReportsNothingAndEnablingReplaysNothing) {
    RecordEvents();
    script_->Tap(NextFrame(), {5, 5}, 2);
    Frames(3);
    EXPECT_TRUE(events_.empty()) << "the actions start disabled";

    script_->Press(NextFrame(), {5, 5});
    Frames(1);
    // The pointer is already down at this point; only a press that begins while input is enabled
    // may be reported.
    provider_->Enable();
    script_->Release(NextFrame(), {5, 5});
    Frames(2);
    EXPECT_TRUE(events_.empty()) << "a press from before enabling is not reported, nor its release";
}

TEST_F(InputProviderTest, DisablingDuringAPressEndsItOnce) {
    provider_->Enable();
    RecordEvents();
    script_->Press(NextFrame(), {7, 8});
    Frames(1);
    provider_->Disable();
    script_->Release(NextFrame(), {7, 8});
    Frames(2);
    // The press lasted far less than 0.2 s, yet no tap is expected, because disabling cut it
    // short. The release that follows must not add a second up or drag end.
    EXPECT_EQ(events_, (Events{"down 7,8", "drag start 7,8 d0,0", "up 7,8", "drag end 7,8 d0,0"}));
    EXPECT_FALSE(provider_->IsHolding());
}

TEST_F(InputProviderTest, ATapListenerThatDisablesInputStillGetsOnePointerUp) {
    provider_->Enable();
    RecordEvents();
    // The listener disables the provider from inside the provider's own event, while the release
    // is still being handled. The up and the drag end must still follow, once each.
    provider_->OnTap().AddListener([this](glm::vec2) { provider_->Disable(); });
    script_->Tap(NextFrame(), {1, 2}, 2);
    Frames(3);
    EXPECT_EQ(events_, (Events{"down 1,2", "drag start 1,2 d0,0", "tap 1,2", "up 1,2", "drag end 1,2 d0,0"}));
}

TEST(InputActionsTest, MissingPartsOfTheDescriptionFailByName) {
    auto without = [](const char* what) {
        nlohmann::json d = InputActions::Description();
        // The comma puts both erasures under the one condition. The action and its binding go
        // together, so that the missing action is what the constructor trips over.
        if (std::string(what) == "Tap") d["maps"][0]["actions"].erase(1), d["maps"][0]["bindings"].erase(1);
        if (std::string(what) == "Touchscreen") d["controlSchemes"].erase(0);
        return d;
    };
    try {
        InputActions actions(without("Tap"));
        // FAIL returns from the test and throws nothing, so the handler below sees only errors
        // from the constructor.
        FAIL() << "a map without Tap was accepted";
    } catch (const engine::input::InputError& e) {
        EXPECT_NE(std::string(e.what()).find("Gameplay/Tap"), std::string::npos) << e.what();
    }
    // A missing control scheme does not stop construction, unlike a missing action; it fails when
    // that scheme is asked for, and the other scheme stays usable.
    InputActions actions(without("Touchscreen"));
    EXPECT_EQ(actions.KeyboardMouseScheme().devices.size(), 2u);
    for (int attempt = 0; attempt < 2; ++attempt) {  // the failed lookup is not cached as an index
        try {
            actions.TouchscreenScheme();
            FAIL() << "a missing control scheme was found";
        } catch (const engine::input::InputError& e) {
            EXPECT_NE(std::string(e.what()).find("'Touchscreen'"), std::string::npos) << e.what();
        }
    }
    InputActions full;
    EXPECT_EQ(full.TouchscreenScheme().devices.at(0).devicePath, "<Touchscreen>");
    EXPECT_EQ(full.Actions().size(), 3u);
    EXPECT_TRUE(full.Contains(full.Gameplay().Hold));
}

TEST(DragInfoTest, RotationsAndText) {
    DragInfo start = DragInfo::CreateInitialDrag({10, 0});
    // Seen from (0, 0), the drag goes from 0 to 90 degrees and then back. The overall rotation of
    // the first step is therefore 90, and the delta of the second is -90.
    DragInfo quarter = DragInfo::UpdateDrag(start, {0, 10});
    DragInfo back = DragInfo::UpdateDrag(quarter, {10, 0});
    EXPECT_FLOAT_EQ(quarter.GetOverallRotation({0, 0}), 90.0f);
    EXPECT_FLOAT_EQ(back.GetDeltaRotation({0, 0}), -90.0f);
    // The centre is the start position itself, so the arm from centre to start has no length and
    // no angle.
    EXPECT_FLOAT_EQ(back.GetOverallRotation({10, 0}), 0.0f)
        << "a position on the centre turns nothing, and is no NaN";
    EXPECT_EQ(quarter.Delta, glm::vec2(-10, 10));
    // After a single step the previous position is still the start, so the delta and the overall
    // delta are equal.
    EXPECT_EQ(quarter.OverallDelta(), glm::vec2(-10, 10));
    EXPECT_EQ(quarter.ToString(),
              "(DragInfo) start position: (10.00, 0.00), previous position: (10.00, 0.00), current position: "
              "(0.00, 10.00), "
              "delta: (-10.00, 10.00), overall delta: (-10.00, 10.00)");
}

}  // namespace
