#pragma once
// A fixed set of worker threads running submitted jobs in order of submission.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {

class ThreadPoolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ThreadPool {
  public:
    explicit ThreadPool(unsigned workers = 0);  // 0: one less than the cores, at least one
    ~ThreadPool();                              // finishes queued jobs, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Submit(std::function<void()> job);
    // Blocks until the queue is empty and no job runs. Throws ThreadPoolError on one of this
    // pool's own workers, which would wait for itself for ever.
    void WaitIdle();
    unsigned WorkerCount() const { return static_cast<unsigned>(workers_.size()); }
    // Threads blocked in WaitIdle right now.
    size_t WaitingCount();

    static ThreadPool& Shared();
    // WaitIdle on the shared pool, when it was ever made (the engine's teardown: jobs finish
    // while what they use still exists).
    static void WaitSharedIdle();

  private:
    void Work();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    size_t running_ = 0;
    size_t waiting_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
