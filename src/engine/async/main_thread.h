#pragma once
// The main-thread dispatcher: any thread posts work; the frame loop runs it on the main thread
// at the Dispatch stage. Also holds the real-time timers of Delay().
#include <coroutine>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThread {
  public:
    // The thread that runs the frame loop (the one that made the first Engine).
    static bool IsCurrent();
    static void SetCurrentThread();

    static void Post(std::function<void()> work);
    // Resumes a coroutine at the next drain, or once the clock reaches `due` (seconds).
    static void ResumeLater(std::coroutine_handle<> handle);
    static void ResumeAt(double due, std::coroutine_handle<> handle);

    // Runs what was posted before this call and the timers that are due. Work posted while it
    // runs waits for the next drain (so a zero delay always means the next frame).
    static void Drain(double now);
    static size_t PendingCount();

    // For the engine going away: runs the posted work and resumes every waiting coroutine at
    // once, its wait throwing TaskCancelled, so nothing is left to run against a later engine.
    static void Shutdown();
    // True while Shutdown runs.
    static bool Cancelling();
};

}  // namespace engine
