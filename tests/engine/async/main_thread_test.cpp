/*
 * Checks in which frame, and on which thread, deferred work runs. Callbacks and routines append
 * frame numbers or thread ids to local vectors, and Frames(n) moves the engine on, so the vector
 * contents show the order. Work handed over between frames or from a worker waits for a frame to
 * run.
 */
#include "engine/async/main_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/async/routine.h"
#include "support/engine_fixture.h"

namespace {

class MainThreadTest : public testing_support::EngineTest {};

TEST_F(MainThreadTest, WorkPostedFromAWorkerRunsOnTheMainThreadAtTheNextDrain) {
    std::vector<std::thread::id> ranOn;
    std::thread worker(
        [&] { engine::MainThread::Post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    // Joining first makes sure the post has happened, so the empty vector shows waiting work and
    // not a slow thread.
    worker.join();
    EXPECT_TRUE(ranOn.empty());
    Frames(1);
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    Frames(1);
    EXPECT_EQ(ranOn.size(), 1u);
}

TEST_F(MainThreadTest, WorkPostedDuringADrainWaitsForTheNextFrame) {
    std::vector<uint64_t> frames;
    engine::MainThread::Post([&] {
        frames.push_back(engine::Time::FrameCount());
        engine::MainThread::Post([&] { frames.push_back(engine::Time::FrameCount()); });
    });
    Frames(3);
    // The inner post is made during frame 1 but runs in frame 2, so a callback that posts itself
    // again cannot keep one drain going for ever.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

engine::Routine MarkEachFrame(std::vector<uint64_t>& frames) {
    frames.push_back(engine::Time::FrameCount());
    co_await engine::NextFrame{};
    frames.push_back(engine::Time::FrameCount());
}

engine::Routine StartsAnother(std::vector<uint64_t>& frames) {
    co_await engine::NextFrame{};
    engine::Engine::Current().Routines().Start(MarkEachFrame(frames), nullptr, "inner routine");
}

// Both inner starts happen during frame 1, one from an Update callback and one from a resumed
// routine. Each records 1 at once and 2 after its wait; resuming within the starting frame would
// give 1 twice.
TEST_F(MainThreadTest, ARoutineThatWaitsAFrameResumesInTheNextFrameWhereverItStarted) {
    std::vector<uint64_t> fromUpdate, fromRoutine;
    auto token = engine_->AddStageCallback(engine::FrameStage::Update, "starter", [&] {
        if (engine::Time::FrameCount() == 1)
            engine_->Routines().Start(MarkEachFrame(fromUpdate), nullptr, "update");
    });
    engine_->Routines().Start(StartsAnother(fromRoutine), nullptr, "outer routine");
    Frames(3);
    EXPECT_EQ(fromUpdate, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(fromRoutine, (std::vector<uint64_t>{1, 2}));
}

}  // namespace
