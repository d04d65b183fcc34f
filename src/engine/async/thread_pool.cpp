/*
 * Runs jobs on a fixed set of threads that share one queue. Submit appends a job and wakes a
 * worker; Work takes jobs from the front, so they start in order but may finish in another. One
 * mutex guards the queue, the stop flag and the counts. A job moves from jobs_ to running_ in a
 * single locked step, so WaitIdle cannot miss it in between.
 */
#include "engine/async/thread_pool.h"

#include <algorithm>
#include <atomic>

#include "engine/log/guarded_call.h"

namespace engine {
namespace {
thread_local const ThreadPool* workerOf = nullptr;
std::atomic<ThreadPool*> shared{nullptr};
}  // namespace

ThreadPool::ThreadPool(unsigned workers) {
    if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency() - 1);
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    ThreadPool* self = this;
    // Clears the shared pointer only if it names this pool; destroying another pool leaves it
    // alone.
    shared.compare_exchange_strong(self, nullptr);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void ThreadPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ThreadPool::WaitIdle() {
    // The calling job is itself counted in running_, so the count could never reach zero and the
    // wait would not end.
    if (workerOf == this) throw ThreadPoolError("WaitIdle was called from a job of the same thread pool");
    std::unique_lock lock(mutex_);
    ++waiting_;
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
    --waiting_;
}

size_t ThreadPool::WaitingCount() {
    std::lock_guard lock(mutex_);
    return waiting_;
}

void ThreadPool::Work() {
    workerOf = this;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping and drained
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        InvokeGuarded("a thread-pool job", job);
        {
            std::lock_guard lock(mutex_);
            --running_;
            if (jobs_.empty() && running_ == 0) idle_.notify_all();
        }
    }
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    shared = &pool;
    return pool;
}

void ThreadPool::WaitSharedIdle() {
    // Reads the pointer instead of calling Shared(), so waiting does not start a pool that was
    // never used.
    if (ThreadPool* pool = shared.load()) pool->WaitIdle();
}

}  // namespace engine
