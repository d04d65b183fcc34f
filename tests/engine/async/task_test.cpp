#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/async/task.h"
#include "engine/async/thread_pool.h"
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
    auto negative = DelayedValue(-3.0, 2, frames);
    engine::Time::SetTimeScale(0.1);  // real-time delays ignore the scale
    auto half = DelayedValue(0.5, 3, frames);
    EXPECT_TRUE(frames.empty());
    Frames(1);
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_TRUE(zero.IsDone());
    EXPECT_EQ(zero.Result(), 1);
    EXPECT_EQ(negative.Result(), 2);
    Frames(31);
    ASSERT_TRUE(half.IsDone());
    EXPECT_EQ(half.Result(), 3);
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
    engine::ThreadPool::Shared().WaitIdle();
    Frames(1);
    EXPECT_EQ(log_->Count("Exception in the fetch step: worker fault"), 1);
}

TEST(ThreadPool, RunsEveryJobAndWaitsForIdle) {
    engine::ThreadPool pool(3);
    std::atomic<int> sum{0};
    for (int i = 1; i <= 100; ++i) pool.Submit([&sum, i] { sum += i; });
    pool.WaitIdle();
    EXPECT_EQ(sum.load(), 5050);
}

}  // namespace
