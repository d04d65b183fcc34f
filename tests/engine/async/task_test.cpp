/*
 * Exercises tasks that wait, change threads, fail or are cancelled, and the thread pool beneath
 * them. A task runs as soon as it is called, up to its first suspension; delays then need frames,
 * while pool work goes on by itself. Results and exceptions come out through Result or through
 * co_await, and those nobody collects go to the log. The later tests cover the engine's teardown,
 * which cancels pending waits and lets pool jobs finish first.
 */
#include "engine/async/task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/async/thread_pool.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Task;

class TaskTest : public testing_support::EngineTest {};

Task<int> DelayedValue(double seconds, int value, std::vector<uint64_t>& frames) {
    co_await engine::Delay{seconds};
    frames.push_back(engine::Time::FrameCount());
    co_return value;
}

TEST_F(TaskTest, DelaysAreRealTimeAndZeroMeansTheNextFrame) {
    std::vector<uint64_t> frames;
    auto zero = DelayedValue(0.0, 1, frames);
    // A negative delay is treated like zero and ends in the next frame.
    auto negative = DelayedValue(-3.0, 2, frames);
    engine::Time::SetTimeScale(0.1);  // real-time delays ignore the scale
    auto half = DelayedValue(0.5, 3, frames);
    EXPECT_TRUE(frames.empty());
    Frames(1);
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_TRUE(zero.IsDone());
    EXPECT_EQ(zero.Result(), 1);
    EXPECT_EQ(negative.Result(), 2);
    // With the frame before, this makes 32 frames, enough for 0.5 real seconds at 60 frames a
    // second. At the scale of 0.1 the same wait in game time would need 300.
    Frames(31);
    ASSERT_TRUE(half.IsDone());
    EXPECT_EQ(half.Result(), 3);
    // The half-second task is the last to append, so back() is its frame: 30, give or take one for
    // rounding.
    EXPECT_LE(frames.back(), 31u);
    EXPECT_GE(frames.back(), 29u);
}

Task<std::thread::id> HopToPoolAndBack(std::thread::id& poolThread) {
    co_await engine::SwitchToThreadPool{};
    poolThread = std::this_thread::get_id();
    co_await engine::SwitchToMainThread{};
    co_return std::this_thread::get_id();
}

TEST_F(TaskTest, HopsToTheThreadPoolAndBackToTheMainThread) {
    std::thread::id pool;
    auto task = HopToPoolAndBack(pool);
    // Pool work takes real time and not a number of frames, so the test waits for the task's own
    // state. The pool thread's id is read only after the task is done.
    ASSERT_TRUE(RunUntilReal([&] { return task.IsDone(); }));
    EXPECT_EQ(task.Result(), std::this_thread::get_id());
    EXPECT_NE(pool, std::this_thread::get_id());
}

Task<int> WorkerThrows() {
    co_await engine::SwitchToThreadPool{};
    throw std::runtime_error("worker fault");
    co_return 0;
}

Task<void> AwaitsWorker(std::string& caught, std::thread::id& resumedOn) {
    try {
        co_await WorkerThrows();
    } catch (const std::exception& e) {
        caught = e.what();
    }
    // Recorded after the catch, so it shows the thread on which the awaiter went on, although the
    // exception was thrown on a pool thread.
    resumedOn = std::this_thread::get_id();
}

TEST_F(TaskTest, AnExceptionReachesTheAwaiterWhichResumesOnTheMainThread) {
    std::string caught;
    std::thread::id resumedOn;
    auto task = AwaitsWorker(caught, resumedOn);
    ASSERT_TRUE(RunUntilReal([&] { return task.IsDone(); }));
    EXPECT_EQ(caught, "worker fault");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, AForgottenTaskLogsItsExceptionWithTheOrigin) {
    WorkerThrows().Forget("the fetch step");
    // The throw must have happened before the frame below, which is then enough for the log entry
    // to appear.
    engine::ThreadPool::Shared().WaitIdle();
    Frames(1);
    EXPECT_EQ(log_->Count("Exception in the fetch step: worker fault"), 1);
}

Task<void> FailsAfterADelay() {
    co_await engine::Delay{0.1};
    throw std::runtime_error("late fault");
}

TEST_F(TaskTest, ATaskDroppedBeforeItFailsLogsItsExceptionWithTheCoroutineThatMadeIt) {
    { auto dropped = FailsAfterADelay(); }
    // The delay of 0.1 seconds ends after about 6 frames. The task object is already gone by then,
    // but its coroutine still runs to the throw.
    Frames(10);
    // The expected text holds the coroutine's name and this file's name, so renaming either one
    // breaks the check.
    EXPECT_EQ(log_->Count("Exception in a dropped task of FailsAfterADelay (task_test.cpp): late fault"), 1);
}

Task<void> TouchesAfterADelay(engine::GameObject* owner, bool bound, int& touched) {
    if (bound) {
        co_await engine::Delay{0.1, owner};
    } else {
        co_await engine::Delay{0.1};
    }
    ++touched;
}

Task<void> AwaitsTouch(engine::GameObject* owner, int& touched, bool& cancelled) {
    try {
        co_await TouchesAfterADelay(owner, true, touched);
    } catch (const engine::TaskCancelled&) {
        cancelled = true;
    }
}

TEST_F(TaskTest, ADelayBoundToAnOwnerEndsInCancellationWhenTheOwnerIsDestroyed) {
    engine_->Scenes().CreateScene("Test");
    struct Case {
        bool bound;
        bool destroyOwner;
        int touched;
    };
    // Only the pair of a bound delay and a destroyed owner cancels. The other two cases show that
    // binding alone does no harm and that an unbound delay ignores the owner's end.
    for (const Case c : {Case{true, false, 1}, Case{true, true, 0}, Case{false, true, 1}}) {
        auto& owner = engine::GameObject::Create("Owner");
        int touched = 0;
        auto task = TouchesAfterADelay(&owner, c.bound, touched);
        if (c.destroyOwner) engine::GameObject::Destroy(owner);
        Frames(10);
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(touched, c.touched) << "bound " << c.bound << ", destroyed " << c.destroyOwner;
        EXPECT_EQ(task.IsFaulted(), c.touched == 0);
        if (c.touched == 0) {
            EXPECT_THROW(task.Result(), engine::TaskCancelled);
        }
        // Removes the owner that this case kept alive, so each case cleans up its own object.
        if (!c.destroyOwner) engine::GameObject::Destroy(owner);
    }
    auto& owner = engine::GameObject::Create("Awaited");
    int touched = 0;
    bool cancelled = false;
    // The awaiting coroutine catches the cancellation and ends normally, so forgetting it leaves
    // no error to log.
    AwaitsTouch(&owner, touched, cancelled).Forget("the awaiting task");
    engine::GameObject::Destroy(owner);
    Frames(10);
    EXPECT_TRUE(cancelled) << "the awaiter receives the cancellation";
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0) << "a cancellation is not a fault";
}

Task<void> WaitsLong(int& resumed) {
    co_await engine::Delay{5.0};
    ++resumed;
}

TEST_F(TaskTest, AWaitLeftAtTheEnginesEndIsCancelledThenNotRunByTheNextEngine) {
    int resumed = 0;
    auto task = WaitsLong(resumed);
    Frames(1);
    // The task object outlives the engine, so its state can still be read: the pending delay has
    // ended in a cancellation.
    engine_.reset();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), engine::TaskCancelled);
    engine_ = std::make_unique<engine::Engine>();
    // 400 frames are over 6 seconds, past the 5 second delay, so a wait carried over into the new
    // engine would have resumed by now.
    Frames(400);
    EXPECT_EQ(resumed, 0);
}

TEST_F(TaskTest, TheEngineLetsThreadPoolJobsFinishBeforeItGoes) {
    std::atomic<bool> release{false}, engineGone{false}, ran{false};
    bool engineWasThere = false;
    auto& pool = engine::ThreadPool::Shared();
    pool.Submit([&] {
        while (!release) std::this_thread::yield();
        engineWasThere = engine::Engine::HasCurrent();
        ran = true;
    });
    // Lets the job go on once the engine's teardown waits for the pool (or when it did not wait).
    std::thread releaser([&] {
        while (pool.WaitingCount() == 0 && !engineGone) std::this_thread::yield();
        release = true;
    });
    engine_.reset();
    // Must be read before engineGone is set. That flag releases the job in any case, and a later
    // read could not tell whether the teardown had waited.
    const bool ranBeforeTheEngineWent = ran;
    // Frees the releaser if the teardown never waited on the pool; otherwise the join below would
    // hang.
    engineGone = true;
    releaser.join();
    // The job refers to locals of this test, so it has to finish before they go out of scope.
    pool.WaitIdle();
    EXPECT_TRUE(ranBeforeTheEngineWent);
    EXPECT_TRUE(engineWasThere);
}

TEST(ThreadPool, WaitIdleFromItsOwnJobIsRefused) {
    // With a single worker, a job that waited for its own pool to be idle would wait for itself
    // for ever. The pool throws instead, and the outer WaitIdle makes the message ready to read.
    engine::ThreadPool pool(1);
    std::string refused;
    pool.Submit([&] {
        try {
            pool.WaitIdle();
        } catch (const engine::ThreadPoolError& e) {
            refused = e.what();
        }
    });
    pool.WaitIdle();
    EXPECT_NE(refused.find("WaitIdle"), std::string::npos);
}

TEST(ThreadPool, RunsEveryJobAndWaitsForIdle) {
    engine::ThreadPool pool(3);
    std::atomic<int> sum{0};
    // The number is captured by value because the loop changes it before the job may run. The sum
    // is atomic since three workers add to it, and 1 to 100 add up to 5050.
    for (int i = 1; i <= 100; ++i) pool.Submit([&sum, i] { sum += i; });
    pool.WaitIdle();
    EXPECT_EQ(sum.load(), 5050);
}

}  // namespace
