#pragma once
// Plays the level loop by itself, like a player: it looks at the windows on the screen and
// presses them through the pointer device (a tap on the home screen, the next or restart
// button), and ends each level with the debug hot key a tester presses (through the keyboard),
// until the level can be played for real. One line per level on stdout; the run quits with 0 when every
// level asked for was played and the home screen came back, or with 2 and the reason when a
// window or a level did not come in time.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/pointer_device.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/input/player_taps.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "game/ui/ui_builder.h"
#include "game/ui/window_signals.h"
#include "game/wiring/autoplay/autoplay_outcome.h"
#include "ioc/connection.h"
#include "ioc/injectable.h"

namespace rumpus::wiring {

struct AutoplayPlan {
    int levels = 1;
    // Used in turn, level after level; empty means complete every level.
    std::vector<AutoplayOutcome> outcomes;
    // Seconds of game time the player plays before the level ends.
    double playSeconds = 0.5;
    // Seconds of unscaled game time a step may take before the run is given up.
    double stepTimeout = 30.0;
};

class Autoplayer : public engine::input::IPointerSource, public ioc::Injectable {
  public:
    using Output = std::function<void(const std::string&)>;
    // The results go to `output` (stdout by default).
    explicit Autoplayer(AutoplayPlan plan, Output output = {});

    void Inject(ioc::Resolver& r) override;
    void Poll(uint64_t frame, engine::input::PointerDevice& device) override;

    int LevelsPlayed() const { return played_; }

  private:
    enum class Step { Home, Play, Result, Done };

    AutoplayOutcome OutcomeOf(int index) const;
    void Listen(ioc::Resolver& r);
    void OnPrepared(const levels::LevelRef& level);
    void OnResult(const char* result);
    void Act(engine::input::PointerDevice& device);
    void Tap(engine::input::PointerDevice& device, glm::vec2 at);
    void Expect(Step step, std::string what);
    void GiveUp();
    void Finish();
    // Presses a key of the keyboard for one frame.
    void PressKey(const char* key);
    // The debug hot key a tester presses: the level ends as if played to that end.
    void DebugEndLevel(AutoplayOutcome outcome);
    // The window of type T that has finished opening and is not closing, or null.
    template <class T>
    T* OpenWindow() const;

    AutoplayPlan plan_;
    Output output_;
    std::shared_ptr<ui::UiBuilder> builder_;
    std::shared_ptr<input::IPlayerTaps> taps_;
    std::shared_ptr<levels::ILevelProvider> levelProvider_;
    std::shared_ptr<gameplay::world::ILevelViewProvider> levelView_;
    std::vector<ioc::ScopedConnection> connections_;

    Step step_ = Step::Home;
    std::string expected_ = "the home window";
    double stepStarted_ = 0.0;
    double levelStarted_ = 0.0;
    std::string playing_;
    std::vector<engine::Ref<ui::Window>> opened_;
    engine::Ref<ui::Window> tapped_;
    double tapAt_ = 0.0;
    std::optional<glm::vec2> release_;
    std::optional<std::string> keyDown_;
    bool restartPending_ = false;
    bool restartedThisLevel_ = false;
    int played_ = 0;
};

}  // namespace rumpus::wiring
