// The level state: every level signal from every state, the end states a frame late, and the
// delayed transition that a newer one in the same frame overrides.
#include <gtest/gtest.h>

#include "levels_fixture.h"

namespace rumpus::levels {
namespace {

using S = LevelState;

class LevelStateTest : public testing_support::LevelsTest {
  protected:
    // A tracker whose next frame is run by hand.
    std::shared_ptr<LevelStateTracker> MakeTracker() {
        auto tracker = std::make_shared<LevelStateTracker>(
            [this](std::function<void()> action) { nextFrame_.push_back(std::move(action)); });
        injector_.InjectInto(*tracker);
        changes_ = tracker->AddStateChanged([this](S from, S to) { seen_.emplace_back(from, to); });
        return tracker;
    }
    void NextFrame() {
        auto due = std::move(nextFrame_);
        nextFrame_.clear();
        for (auto& action : due) action();
    }
    void Send(const std::string& signal) {
        const auto level = std::make_shared<const Level>();
        if (signal == "PrepareLevel")
            injector_.GetInstance<PrepareLevel>()->Dispatch(level);
        else if (signal == "LevelReadyToStart")
            injector_.GetInstance<LevelReadyToStart>()->Dispatch(level);
        else if (signal == "LevelStarted")
            Dispatch<LevelStarted>();
        else if (signal == "LevelCompleting")
            Dispatch<LevelCompleting>();
        else if (signal == "LevelFailing")
            Dispatch<LevelFailing>();
        else if (signal == "LevelCompleted")
            Dispatch<LevelCompleted>();
        else if (signal == "LevelFailed")
            Dispatch<LevelFailed>();
        else if (signal == "LevelEnded")
            Dispatch<LevelEnded>();
        else
            FAIL() << signal;
    }
    // Drives the tracker to a state through the signals a level goes through.
    void Reach(S state) {
        const std::map<S, std::vector<std::string>> roads = {
            {S::None, {}},
            {S::Preparing, {"PrepareLevel"}},
            {S::Prepared, {"PrepareLevel", "LevelReadyToStart"}},
            {S::Started, {"PrepareLevel", "LevelReadyToStart", "LevelStarted"}},
            {S::Completing, {"PrepareLevel", "LevelReadyToStart", "LevelStarted", "LevelCompleting"}},
            {S::Failed, {"PrepareLevel", "LevelReadyToStart", "LevelStarted", "LevelFailing", "LevelFailed"}},
        };
        for (const auto& signal : roads.at(state)) {
            Send(signal);
            NextFrame();
        }
    }

    std::vector<std::function<void()>> nextFrame_;
    std::vector<std::pair<S, S>> seen_;
    ioc::ScopedConnection changes_;
};

TEST_F(LevelStateTest, EverySignalFromEveryState) {
    struct Row {
        S from;
        std::string signal;
        S during;  // the state while the signal is being handled and right after it
        S next;    // the state in the next frame
    };
    const std::vector<Row> rows = {
        {S::None, "PrepareLevel", S::Preparing, S::Preparing},
        {S::Preparing, "PrepareLevel", S::Preparing, S::Preparing},
        {S::Preparing, "LevelReadyToStart", S::Prepared, S::Prepared},
        {S::Prepared, "LevelStarted", S::Started, S::Started},
        {S::Started, "LevelCompleting", S::Started, S::Completing},
        {S::Started, "LevelFailing", S::Started, S::Failing},
        {S::Completing, "LevelFailing", S::Completing, S::Failing},
        {S::Completing, "LevelCompleted", S::Completed, S::Completed},
        {S::Failed, "PrepareLevel", S::Preparing, S::Preparing},
        {S::Started, "PrepareLevel", S::Preparing, S::Preparing},
        {S::None, "LevelFailed", S::Failed, S::Failed},
        // Signals the tracker does not follow.
        {S::Started, "LevelEnded", S::Started, S::Started},
        {S::Prepared, "LevelEnded", S::Prepared, S::Prepared},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(engine::EnumName(row.from)) + " + " + row.signal);
        auto tracker = MakeTracker();
        Reach(row.from);
        ASSERT_EQ(tracker->CurrentState(), row.from);
        seen_.clear();
        log_->Clear();
        Send(row.signal);
        EXPECT_EQ(tracker->CurrentState(), row.during);
        NextFrame();
        EXPECT_EQ(tracker->CurrentState(), row.next);
        const bool changed = row.next != row.from;
        EXPECT_EQ(seen_.size(), changed ? 1u : 0u);
        if (changed && !seen_.empty()) {
            EXPECT_EQ(seen_.front(), std::make_pair(row.from, row.next));
        }
        // The line is written for every applied transition, a change or not.
        const bool applied = row.signal != "LevelEnded";
        EXPECT_EQ(log_->Count("State change to <color=blue>" + engine::EnumName(row.next) + "</color>"),
                  applied ? 1 : 0);
    }
}

TEST_F(LevelStateTest, ADelayedEndDoesNotOverwriteANewerTransition) {
    struct Row {
        const char* what;
        std::vector<std::string> sameFrame;
        S expected;
    };
    const std::vector<Row> rows = {
        {"fail then restart", {"LevelFailing", "PrepareLevel"}, S::Preparing},
        {"win then confirm", {"LevelCompleting", "LevelCompleted"}, S::Completed},
        {"win then death", {"LevelCompleting", "LevelFailing"}, S::Failing},
        {"restart then fail", {"PrepareLevel", "LevelFailing"}, S::Failing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto tracker = MakeTracker();
        Reach(S::Started);
        for (const auto& signal : row.sameFrame) Send(signal);
        NextFrame();
        NextFrame();
        EXPECT_EQ(tracker->CurrentState(), row.expected);
    }
}

// The real next frame: listeners of the end signal all see the state from before it.
TEST_F(LevelStateTest, EndStatesLandInTheEngineNextFrame) {
    auto tracker = std::make_shared<LevelStateTracker>();
    injector_.InjectInto(*tracker);
    Send("PrepareLevel");
    Send("LevelStarted");
    S seenByLaterListener = S::None;
    auto token = injector_.GetInstance<LevelCompleting>()->AddListener(
        [&] { seenByLaterListener = tracker->CurrentState(); });
    Send("LevelCompleting");
    EXPECT_EQ(seenByLaterListener, S::Started);
    EXPECT_EQ(tracker->CurrentState(), S::Started);
    Frames(1);
    EXPECT_EQ(tracker->CurrentState(), S::Completing);
    EXPECT_TRUE(IsEnding(tracker->CurrentState()));
    EXPECT_FALSE(IsEnded(tracker->CurrentState()));
    // A tracker gone before its next frame leaves nothing behind to run.
    Send("LevelFailing");
    tracker.reset();
    Frames(1);
}

}  // namespace
}  // namespace rumpus::levels
