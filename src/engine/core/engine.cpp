/*
 * Owns the clock, world, scenes and routines and drives them one frame at a time. Step advances
 * time, then runs the stages in a fixed order in which later ones rely on earlier ones: cameras
 * follow movement and animation, and rendering follows cameras. Destroys and scene operations wait
 * until every stage is over. Engines nest: a new one becomes current and its destructor restores
 * the previous one.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/async/main_thread.h"
#include "engine/async/thread_pool.h"
#include "engine/core/application.h"
#include "engine/log/guarded_call.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

StageToken& StageToken::operator=(StageToken&& o) noexcept {
    if (this != &o) {
        Reset();
        remove_ = std::move(o.remove_);
        // A moved-from std::function has an unspecified value, so it is cleared to keep the old
        // token from removing the listener as well.
        o.remove_ = nullptr;
    }
    return *this;
}

void StageToken::Reset() {
    if (remove_) {
        // Emptied before the call, so a Reset reached from inside the removal does nothing.
        auto remove = std::move(remove_);
        remove_ = nullptr;
        remove();
    }
}

Engine::Engine(EngineConfig config) : config_(config), previous_(current) {
    if (config_.simulatedClock) {
        auto clock = std::make_unique<SimulatedClock>();
        simulated_ = clock.get();
        clock_ = std::move(clock);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    world_ = std::make_unique<World>();
    scenes_ = std::make_unique<SceneManager>(*world_);
    routines_ = std::make_unique<RoutineRunner>();
    current = this;
    MainThread::SetCurrentThread();
    // The first frame is measured from the end of construction, leaving set-up time out.
    lastFrameClock_ = clock_->Now();
}

Engine::~Engine() {
    // Work on other threads and continuations waiting for the main thread end while everything
    // they may use still exists; none of it is left over for a later engine.
    ThreadPool::WaitSharedIdle();
    MainThread::Shutdown();
    ThreadPool::WaitSharedIdle();
    // Routines and scenes go before the world, which the scene manager was given by reference. The
    // engine stays current until all are gone, so code run by their destructors can still reach
    // it.
    routines_.reset();
    scenes_.reset();
    world_.reset();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

StageToken Engine::AddStageCallback(FrameStage stage, std::string origin, std::function<void()> callback,
                                    int order) {
    const uint64_t id =
        stages_[static_cast<size_t>(stage)].AddListener(std::move(callback), order, std::move(origin));
    Engine* self = this;
    return StageToken([self, stage, id] {
        // A token may outlive its engine, so the pointer is compared before it is used.
        if (current != self) return;  // the engine is gone or another one runs
        self->stages_[static_cast<size_t>(stage)].RemoveListener(id);
    });
}

void Engine::RunStage(FrameStage stage) { stages_[static_cast<size_t>(stage)].Raise("a frame stage"); }

void Engine::AdvanceTime() {
    double frame = 0.0;
    if (simulated_) {
        // A simulated frame never waits and always has the configured length.
        simulated_->Advance(config_.simulatedFrameSeconds);
        frame = config_.simulatedFrameSeconds;
        lastFrameClock_ = simulated_->Now();
    } else {
        int fps = Application::TargetFrameRate();
        // At 60 fps this waits until about 16.7 ms after the last frame's time; a frame already
        // late starts at once.
        if (fps > 0) clock_->WaitUntil(lastFrameClock_ + 1.0 / fps);
        double now = clock_->Now();
        frame = now - lastFrameClock_;
        lastFrameClock_ = now;
    }
    time_.unscaledDeltaTime = frame;
    time_.unscaledTime += frame;
    // The cap applies before timeScale and only to game time; unscaled time keeps the full frame.
    time_.deltaTime = std::min(frame, time_.maximumDeltaTime) * time_.timeScale;
    time_.gameTime += time_.deltaTime;
}

void Engine::Step() {
    AdvanceTime();
    ++time_.frameCount;  // frame 0 is the set-up before the first Step
    RunStage(FrameStage::Input);
    MainThread::Drain(clock_->Now());
    RunStage(FrameStage::Dispatch);

    // Fixed steps catch game time up in whole steps; inside them DeltaTime is the step.
    const double frameDelta = time_.deltaTime;
    int steps = 0;
    // If game time leads by 0.05 s and the step is 0.02 s, two steps run and 0.01 s carries over.
    // The 1e-9 stops rounding from delaying a step that is due. A lead of 0.5 s would run eight
    // steps, 0.16 s, and lose the rest below.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.gameTime + 1e-9 && steps < 8) {
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        world_->RunFixedUpdate();
        RunStage(FrameStage::FixedStep);
        RunStage(FrameStage::PhysicsCallbacks);
        time_.fixedTime += time_.fixedDeltaTime;
        ++steps;
    }
    if (steps == 8) time_.fixedTime = time_.gameTime;  // drop the backlog rather than spiral
    time_.inFixedStep = false;
    // Update and everything after it must see the frame's own delta again.
    time_.deltaTime = frameDelta;

    world_->RunStartAndUpdate();
    RunStage(FrameStage::Update);
    routines_->Tick();
    RunStage(FrameStage::Routines);
    RunStage(FrameStage::Tweens);
    world_->RunLateUpdate();
    RunStage(FrameStage::LateUpdate);
    RunStage(FrameStage::Animation);
    RunStage(FrameStage::Cameras);
    RunStage(FrameStage::Render);
    RunStage(FrameStage::EndOfFrame);
    world_->FlushDestroys();
    scenes_->ProcessOperations();
}

void Engine::Run(uint64_t frames) {
    for (uint64_t i = 0; i < frames && !Application::QuitRequested(); ++i) Step();
}

bool Engine::RunUntil(const std::function<bool()>& done, uint64_t maxFrames) {
    for (uint64_t i = 0; i < maxFrames; ++i) {
        // Checked before each frame and once more after the last, so a condition that already
        // holds costs no frame. Unlike Run, this loop does not look at the quit request.
        if (done()) return true;
        Step();
    }
    return done();
}

}  // namespace engine
