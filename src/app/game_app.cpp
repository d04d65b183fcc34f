#include "app/game_app.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

#include "app/run_summary.h"
#include "app/script_playback.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/stop_signals.h"
#include "engine/prefs/prefs.h"
#include "engine/shell/presentation.h"
#include "game/analytics/delivery/event_delivery.h"
#include "game/analytics/test_lab_detector.h"
#include "game/core/framework/module_hooks.h"

namespace rumpus::app {
namespace {

// A headless run without a frame count stops here: enough for the start and a first level.
constexpr uint64_t kDefaultHeadlessFrames = 600;
// An autoplayed run ends by itself; this only bounds a run whose player was never started: a
// level's cap and a minute for its windows, at 60 frames a second.
uint64_t AutoplayFramesPerLevel(const wiring::LaunchOptions& options) {
    return static_cast<uint64_t>((options.levelCap.value_or(wiring::kDefaultLevelCap) + 60.0) * 60.0);
}

// A script ends a headless run itself (its waits are bounded), unless a frame count comes first.
uint64_t FrameBudget(const wiring::LaunchOptions& options, bool scripted) {
    if (options.frames) return *options.frames;
    if (options.autoplay)
        return AutoplayFramesPerLevel(options) * (static_cast<uint64_t>(options.levels.value_or(1)) + 1);
    return options.headless && !scripted ? kDefaultHeadlessFrames : UINT64_MAX;
}

// A run succeeds when it ends in the game scene, or, when the command line opened another first
// scene than the splash, still in that scene (a development look at one scene).
bool EndedWhereExpected(const wiring::LaunchOptions& options, const engine::Scene* active) {
    if (!active) return false;
    if (active->Name() == "Game") return true;
    return options.firstScene != wiring::LaunchOptions{}.firstScene && active->Name() == options.firstScene;
}

int Run(const wiring::LaunchOptions& options, RunSummary& summary) {
    const auto started = std::chrono::steady_clock::now();
    engine::Random::InitState(options.seed);
    rumpus::core::RegisterGameComponents();

    engine::EngineConfig config;
    config.simulatedClock = options.headless;
    engine::Engine engine(config);
    summary.Watch(engine);
    std::optional<engine::input::InputScript> script;
    if (!options.scriptPath.empty() && !(script = ScriptPlayback::Load(options.scriptPath))) return 1;
    const uint64_t frames = FrameBudget(options, script.has_value());

    // Window (or offscreen context for a headless screenshot), renderer, input, audio, debug panel.
    engine::shell::PresentationOptions presentationOptions;
    presentationOptions.headless = options.headless;
    presentationOptions.screenshotPath = options.screenshotPath;
    presentationOptions.screenshotFrame = frames;
    presentationOptions.drawHeadless = script && ScriptPlayback::TakesScreenshots(*script);
    std::unique_ptr<engine::shell::IPresentation> presentation;
    try {
        presentation = engine::shell::CreatePresentation(presentationOptions);
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot open the display: {}", e.what());
        return 1;
    }
    presentation->Attach(engine);
    engine::physics::PhysicsSystem physics(engine);
    // Input actions read the pointer once the presentation has pumped it.
    engine::input::InputSystem inputSystem(engine, &presentation->Pointer());
    // After the presentation: the display layer may install handlers of its own, and ours win.
    engine::StopSignals stopSignals(engine);
    std::optional<ScriptPlayback> playback;
    if (script)
        playback.emplace(options.scriptPath, std::move(*script), engine, *presentation, options.headless);

    // Preferences reach the disk at the end of the frame that changed them.
    auto savePrefs = engine.AddStageCallback(engine::FrameStage::EndOfFrame, "saving preferences",
                                             [] { engine::Prefs::SaveIfChanged(); });

    // One line when the game scene first runs: the start-up time a player waits through.
    bool reported = false;
    auto reportStart = engine.AddStageCallback(engine::FrameStage::EndOfFrame, "start-up report", [&] {
        auto* active = engine.Scenes().ActiveScene();
        if (reported || !active || active->Name() != "Game") return;
        reported = true;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        engine::Log::Info("The game scene runs after {} frames, {:.1f} ms of real time",
                          engine::Time::FrameCount(), ms);
    });

    // Before the first scene starts the modules, so no platform registers on a test-lab device.
    // A desktop is never one, and a failing probe must not stop the game.
    try {
        analytics::TestLabDetector::Detect();
    } catch (const std::exception& e) {
        engine::Log::Error("Test-lab detection failed: {}", e.what());
    }

    try {
        engine.Scenes().LoadScene(options.firstScene);
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot open the first scene: {}", e.what());
        return 1;
    }

    engine.Run(frames);
    engine::Prefs::Save();
    analytics::EventDelivery::FlushAll();

    if (engine::Application::QuitRequested() && engine::Application::ExitCode() != 0)
        return engine::Application::ExitCode();
    // An autoplayed run says itself how it went, through its quit.
    if (options.autoplay && !engine::Application::QuitRequested()) {
        engine::Log::Error("Autoplay did not finish within {} frames", frames);
        return 2;
    }
    if (!options.screenshotPath.empty() && !presentation->ScreenshotWritten()) {
        engine::Log::Error("The screenshot {} was not written", options.screenshotPath);
        return 1;
    }

    auto& scenes = engine.Scenes();
    engine::Log::Info("Ran {} frames ({:.2f} s of game time); open scenes: {}; active: {}",
                      engine::Time::FrameCount(), engine::Time::GameTime(),
                      JoinNames(scenes.LoadedSceneNames(), ", "),
                      scenes.ActiveScene() ? scenes.ActiveScene()->Name() : "none");
    if (!EndedWhereExpected(options, scenes.ActiveScene())) {
        engine::Log::Error("The game scene was not reached");
        return 1;
    }
    return 0;
}

}  // namespace

int RunGame(const wiring::LaunchOptions& options, RunTotals* totals) {
    RunSummary summary(options);
    const int exitCode = Run(options, summary);
    if (totals) *totals = {summary.Frames(), summary.GameSeconds()};
    std::fputs(summary.Format(exitCode).c_str(), stdout);
    std::fflush(stdout);
    return exitCode;
}

}  // namespace rumpus::app
