#pragma once
// The engine instance: world, scenes, time and the frame loop. One exists at a time
// (Engine::Current()); tests make a fresh one per case.
//
// The frame, in order:
//   Input -> Dispatch (main-thread continuations) -> fixed steps [FixedUpdate of components,
//   FixedStep (physics), PhysicsCallbacks] -> Start + Update of components -> Update -> Routines
//   -> Tweens -> LateUpdate of components -> LateUpdate -> Animation -> Cameras -> Render
//   -> EndOfFrame (save writes) -> deferred destroys -> scene operations.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

enum class FrameStage {
    Input,
    Dispatch,
    FixedStep,
    PhysicsCallbacks,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Animation,
    Cameras,
    Render,
    EndOfFrame,
    Count
};

// Removes its stage callback when destroyed or reset.
class StageToken {
  public:
    StageToken() = default;
    StageToken(StageToken&& o) noexcept : remove_(std::move(o.remove_)) { o.remove_ = nullptr; }
    StageToken& operator=(StageToken&& o) noexcept;
    ~StageToken() { Reset(); }
    void Reset();
    bool IsSet() const { return static_cast<bool>(remove_); }

  private:
    friend class Engine;
    explicit StageToken(std::function<void()> remove) : remove_(std::move(remove)) {}
    std::function<void()> remove_;
};

struct EngineConfig {
    bool simulatedClock = true;
    double simulatedFrameSeconds = 1.0 / 60.0;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& GetWorld() { return *world_; }
    SceneManager& Scenes() { return *scenes_; }
    RoutineRunner& Routines() { return *routines_; }
    TimeState& GetTime() { return time_; }
    IClock& Clock() { return *clock_; }
    // The simulated clock, or nullptr with the real one.
    SimulatedClock* Simulated() { return simulated_; }

    // Registers a callback for a stage; lower order runs first, equal orders in adding order.
    [[nodiscard]] StageToken AddStageCallback(FrameStage stage, std::string origin,
                                              std::function<void()> callback, int order = 0);

    // Runs one frame.
    void Step();
    // Runs frames until count frames ran or Application::Quit was called.
    void Run(uint64_t frames);
    // Runs frames until the predicate holds (checked after each frame) or maxFrames ran.
    bool RunUntil(const std::function<bool()>& done, uint64_t maxFrames = 10000);

  private:
    void RunStage(FrameStage stage);
    void AdvanceTime();

    EngineConfig config_;
    std::unique_ptr<IClock> clock_;
    SimulatedClock* simulated_ = nullptr;
    TimeState time_;
    double lastFrameClock_ = 0.0;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineRunner> routines_;
    std::array<Event<>, static_cast<size_t>(FrameStage::Count)> stages_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
