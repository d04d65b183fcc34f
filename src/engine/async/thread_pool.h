#pragma once
// A fixed set of worker threads running submitted jobs in order of submission.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    explicit ThreadPool(unsigned workers = 0);  // 0: one less than the cores, at least one
    ~ThreadPool();                              // finishes queued jobs, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Submit(std::function<void()> job);
    // Blocks until every job submitted so far has finished.
    void WaitIdle();
    unsigned WorkerCount() const { return static_cast<unsigned>(workers_.size()); }

    static ThreadPool& Shared();

private:
    void Work();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
