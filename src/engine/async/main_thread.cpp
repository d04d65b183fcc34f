#include "engine/async/main_thread.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/log/guarded_call.h"
#include "engine/log/log.h"

namespace engine {
namespace {

struct Timer {
    double due;
    std::coroutine_handle<> handle;
};

struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::coroutine_handle<>> resumes;
    std::vector<Timer> timers;
    std::atomic<std::thread::id> mainThread{};
    std::atomic<bool> cancelling{false};
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool MainThread::IsCurrent() { return S().mainThread.load() == std::this_thread::get_id(); }
void MainThread::SetCurrentThread() { S().mainThread = std::this_thread::get_id(); }

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(S().mutex);
    S().posted.push_back(std::move(work));
}

void MainThread::ResumeLater(std::coroutine_handle<> handle) {
    std::lock_guard lock(S().mutex);
    S().resumes.push_back(handle);
}

void MainThread::ResumeAt(double due, std::coroutine_handle<> handle) {
    std::lock_guard lock(S().mutex);
    S().timers.push_back({due, handle});
}

namespace {
// Takes the posted work, the resumes and the timers due by `now`, under the lock.
bool TakeDue(double now, std::vector<std::function<void()>>& posted,
             std::vector<std::coroutine_handle<>>& resumes) {
    std::lock_guard lock(S().mutex);
    posted.swap(S().posted);
    resumes.swap(S().resumes);
    auto& timers = S().timers;
    // Due timers in order of their due time, so shorter waits resume first.
    std::stable_sort(timers.begin(), timers.end(),
                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    auto split = std::find_if(timers.begin(), timers.end(), [now](const Timer& t) { return t.due > now; });
    for (auto it = timers.begin(); it != split; ++it) resumes.push_back(it->handle);
    timers.erase(timers.begin(), split);
    return !posted.empty() || !resumes.empty();
}

void Run(std::vector<std::function<void()>>& posted, std::vector<std::coroutine_handle<>>& resumes) {
    for (auto& work : posted) InvokeGuarded("main-thread work", work);
    // Coroutine bodies catch their own exceptions into their task.
    for (auto h : resumes) h.resume();
}
}  // namespace

void MainThread::Drain(double now) {
    std::vector<std::function<void()>> posted;
    std::vector<std::coroutine_handle<>> resumes;
    if (TakeDue(now, posted, resumes)) Run(posted, resumes);
}

bool MainThread::Cancelling() { return S().cancelling.load(); }

void MainThread::Shutdown() {
    S().cancelling = true;
    // A cancelled task may catch the cancellation and wait again; that wait is cancelled too,
    // a bounded number of times.
    constexpr int kRounds = 64;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::function<void()>> posted;
        std::vector<std::coroutine_handle<>> resumes;
        if (!TakeDue(std::numeric_limits<double>::infinity(), posted, resumes)) break;
        Run(posted, resumes);
    }
    S().cancelling = false;
    if (size_t left = PendingCount())
        Log::Warning("{} main-thread waits kept waiting through the engine's shutdown", left);
}

size_t MainThread::PendingCount() {
    std::lock_guard lock(S().mutex);
    return S().posted.size() + S().resumes.size() + S().timers.size();
}

}  // namespace engine
