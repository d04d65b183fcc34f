#pragma once
// Plays the level loop by itself, like a player: it looks at the windows on the screen and
// presses them through the pointer device (a tap on the home screen, the next or restart
// button), and in a level it taps the 3D view, away from the widgets, whenever the character's
// leg has a target to kick. Debug hot keys (through the keyboard) only when asked for: the
// outcomes fail and restart, and the fallback that ends a level that has no character. One line
// per level on stdout, then the totals and the speed; the run quits with 0 when every level asked
// for was completed and the home screen came back, or with 2 and the reason when a window did
// not come in time, a level took longer than its cap or failed too often.
#include <chrono>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/pointer_device.h"
#include "game/gameplay/character/hands/i_fire_control.h"
#include "game/gameplay/world/level/i_debug_kill.h"
#include "game/input/player_taps.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "game/ui/ui_builder.h"
#include "game/ui/window_signals.h"
#include "game/wiring/autoplay/autoplay_outcome.h"
#include "game/wiring/autoplay/autoplay_report.h"
#include "game/wiring/autoplay/i_play_view.h"
#include "game/wiring/launch_options.h"
#include "ioc/connection.h"
#include "ioc/injectable.h"

namespace rumpus::wiring {

struct AutoplayPlan {
    // Levels to complete.
    int levels = 1;
    // Used in turn, attempt after attempt; empty means play every level to its end.
    std::vector<AutoplayOutcome> outcomes;
    // Seconds of game time played before a debug key ends the level (outcomes, fallback).
    double playSeconds = 0.5;
    // Seconds of unscaled game time a window may take before the run is given up.
    double stepTimeout = 30.0;
    // Seconds of game time a level may take before the run is given up.
    double levelCap = kDefaultLevelCap;
    // Ends a level that has no character with the debug complete key (development areas).
    bool debugComplete = false;
    // Kills the rails' target instead of tapping at it (the level's debug kill).
    bool debugKill = false;
    // Attempts of one level before the run is given up.
    int maxAttempts = 5;
};

class Autoplayer : public engine::input::IPointerSource, public ioc::Injectable {
  public:
    using Output = std::function<void(const std::string&)>;
    // The results go to `output` (stdout by default); the level is seen through `view`.
    Autoplayer(AutoplayPlan plan, std::shared_ptr<IPlayView> view, Output output = {});

    void Inject(ioc::Resolver& r) override;
    void Poll(uint64_t frame, engine::input::PointerDevice& device) override;

    int LevelsCompleted() const { return completed_; }

  private:
    enum class Step { Home, Play, Result, Done };

    AutoplayOutcome Outcome() const;
    void Listen(ioc::Resolver& r);
    void OnPrepared();
    void OnStarted();
    // window: the result window the end brings.
    void OnEnding(const char* window);
    void OnResult(bool completed);
    void Act(engine::input::PointerDevice& device);
    void Play(engine::input::PointerDevice& device);
    void PressResultButton(engine::input::PointerDevice& device);
    void Tap(engine::input::PointerDevice& device, glm::vec2 at);
    void Expect(Step step, std::string what);
    void Stop(const std::string& reason);
    void Finish();
    // Presses a debug key that ends the level, once per attempt, when `when` holds.
    void PressEndKey(const char* key, bool when);
    // Presses a key of the keyboard for one frame.
    void PressKey(const char* key);
    // The window of type T that has finished opening and is not closing, or null.
    template <class T>
    T* OpenWindow() const;

    AutoplayPlan plan_;
    std::shared_ptr<IPlayView> view_;
    Output output_;
    std::shared_ptr<ui::UiBuilder> builder_;
    std::shared_ptr<input::IPlayerTaps> taps_;
    std::shared_ptr<levels::ILevelProvider> levelProvider_;
    std::shared_ptr<gameplay::world::IDebugKill> kill_;
    std::shared_ptr<gameplay::hands::IFireControl> fire_;
    std::vector<ioc::ScopedConnection> connections_;

    Step step_ = Step::Home;
    std::string expected_ = "the home window";
    double stepStarted_ = 0.0;
    std::vector<engine::Ref<ui::Window>> opened_;
    engine::Ref<ui::Window> tapped_;
    double tapAt_ = 0.0;
    std::optional<glm::vec2> release_;
    std::optional<std::string> keyDown_;
    bool restartPending_ = false;
    bool restartedThisLevel_ = false;

    // The level being played: what its line will say.
    LevelResult level_;
    double levelGameStart_ = 0.0;
    bool levelEnded_ = false;
    bool endKeyPressed_ = false;
    int attemptsOfLevel_ = 0;
    int attempts_ = 0;
    int completed_ = 0;
    AutoplayTotals totals_;
    std::chrono::steady_clock::time_point realStart_;
    double gameStart_ = 0.0;
};

}  // namespace rumpus::wiring
