/*
 * Drives coroutine routines through the frame loop and checks when they resume, stop and fail.
 * Each routine reports through references to locals of its test, which must therefore outlive it.
 * Start runs a routine up to its first wait, and Frames then resumes it as its waits end. The name
 * given in Start turns up again in the logged errors.
 */
#include "engine/async/routine.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Routine;

class RoutineTest : public testing_support::EngineTest {
  protected:
    engine::RoutineHandle Start(Routine r, engine::Ref<engine::Object> owner = nullptr) {
        return engine_->Routines().Start(std::move(r), owner, "test routine");
    }
};

Routine CountFrames(std::vector<uint64_t>& frames, int n) {
    for (int i = 0; i < n; ++i) {
        frames.push_back(engine::Time::FrameCount());
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    std::vector<uint64_t> frames;
    Start(CountFrames(frames, 3));
    EXPECT_EQ(frames, std::vector<uint64_t>{0});
    Frames(3);
    // Start records frame 0, and frames 1 and 2 record the other two values. Frame 3 only resumes
    // the routine to leave its loop, so it adds nothing.
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
}

Routine WaitThenMark(double seconds, bool realtime, double& doneAt) {
    if (realtime)
        co_await engine::WaitSecondsRealtime{seconds};
    else
        co_await engine::WaitSeconds{seconds};
    doneAt = engine::Time::UnscaledTime();
}

// At half speed, 0.5 seconds of game time take 1.0 real second. Both finishing times are read from
// the unscaled clock, with one frame of 1/60 second as tolerance, and 120 frames cover the longer
// wait.
TEST_F(RoutineTest, GameTimeWaitsStretchUnderSlowMotionRealTimeWaitsDoNot) {
    engine::Time::SetTimeScale(0.5);
    double gameDone = -1, realDone = -1;
    Start(WaitThenMark(0.5, false, gameDone));
    Start(WaitThenMark(0.5, true, realDone));
    Frames(120);
    EXPECT_NEAR(realDone, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_NEAR(gameDone, 1.0, 1.0 / 60 + 1e-9);
}

TEST_F(RoutineTest, AZeroWaitLastsUntilTheNextFrame) {
    // The negative start value marks a routine that has not finished, since the clock never goes
    // below zero here.
    double doneAt = -1;
    Start(WaitThenMark(0.0, false, doneAt));
    EXPECT_LT(doneAt, 0);
    Frames(1);
    EXPECT_GT(doneAt, 0);
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, StopsWithItsOwnerAndThroughItsHandle) {
    engine_->Scenes().CreateScene("Test");
    auto& owner = engine::GameObject::Create("Owner");
    int owned = 0, free = 0;
    // The first routine is tied to the object and the second has no owner, so it outlives the
    // destroy and can be stopped only by its handle.
    Start(Forever(owned), &owner);
    auto handle = Start(Forever(free));
    Frames(2);
    engine::GameObject::Destroy(owner);
    Frames(3);
    EXPECT_EQ(owned, 4)
        << "one run at start, frames 1-3 (the destroy lands at the end of frame 3), none after";
    engine_->Routines().Stop(handle);
    int before = free;
    Frames(2);
    EXPECT_EQ(free, before);
    EXPECT_FALSE(engine_->Routines().IsRunning(handle));
}

Routine Child(std::vector<std::string>& log, bool fail) {
    log.push_back("child start");
    co_await engine::NextFrame{};
    if (fail) throw std::runtime_error("child failed");
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log, bool fail) {
    log.push_back("parent start");
    try {
        co_await Child(log, fail);
    } catch (const std::exception& e) {
        log.push_back(std::string("caught ") + e.what());
    }
    log.push_back("parent end");
    // This condition is never met, so the parent stays suspended after its last entry instead of
    // finishing.
    co_await engine::WaitUntil{[] { return false; }};
}

// The child starts inside the parent's co_await, so both "start" entries are written before any
// frame runs. When the child throws, the exception comes out of that co_await in the parent, whose
// catch lets it go on to "parent end".
TEST_F(RoutineTest, AwaitingAChildRoutineWaitsForItAndReceivesItsException) {
    std::vector<std::string> ok, failed;
    Start(Parent(ok, false));
    Start(Parent(failed, true));
    Frames(2);
    EXPECT_EQ(ok, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_EQ(failed,
              (std::vector<std::string>{"parent start", "child start", "caught child failed", "parent end"}));
}

Routine Throws() {
    // Waiting first moves the throw out of Start and into a resume made by the frame loop.
    co_await engine::NextFrame{};
    throw std::runtime_error("routine fault");
}

Routine ThrowsNonStandard() {
    co_await engine::NextFrame{};
    throw 42;
}

TEST_F(RoutineTest, AnUncaughtExceptionIsLoggedWithTheOrigin) {
    Start(Throws());
    Start(ThrowsNonStandard());
    Frames(2);
    EXPECT_EQ(log_->Count("Exception in test routine: routine fault"), 1);
    EXPECT_EQ(log_->Count("Unknown exception in test routine"), 1)
        << "not only standard exceptions are caught";
    // A routine that ended by an exception must also leave the scheduler, or it would still be
    // counted here.
    EXPECT_EQ(engine_->Routines().Count(), 0u);
}

}  // namespace
