/*
 * Feeds a loaded input script to the presentation as a pointer source and watches for its end.
 * Load gives the script, the constructor wraps it in a runner and registers that with the pointer,
 * and CheckEnd asks the runner at the end of each frame whether it has finished.
 */
#include "app/script_playback.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input_script_runner.h"
#include "engine/log/log.h"
#include "engine/shell/presentation.h"

namespace rumpus::app {

std::optional<engine::input::InputScript> ScriptPlayback::Load(const std::string& path) {
    engine::input::InputScript script;
    try {
        script = engine::input::LoadInputScript(path);
    } catch (const engine::input::ScriptFileError& e) {
        engine::Log::Error("Cannot play the script: {}", e.what());
        return std::nullopt;
    }
    // Every faulty line is logged before the script is refused, so that one attempt shows all of
    // them.
    for (const auto& error : script.errors) engine::Log::Error("Script {}, {}", path, error);
    if (!script.errors.empty()) return std::nullopt;
    return script;
}

bool ScriptPlayback::TakesScreenshots(const engine::input::InputScript& script) {
    return std::any_of(script.actions.begin(), script.actions.end(), [](const auto& action) {
        return action.verb == engine::input::ScriptVerb::Screenshot;
    });
}

ScriptPlayback::ScriptPlayback(std::string path, engine::input::InputScript script, engine::Engine& engine,
                               engine::shell::IPresentation& presentation, bool quitAtEnd)
    : path_(std::move(path)), presentation_(presentation), quitAtEnd_(quitAtEnd) {
    // The runner's screenshot callback uses this object and the presentation, so the presentation
    // must outlive the playback.
    runner_ = std::make_shared<engine::input::InputScriptRunner>(
        std::move(script), [this](const std::string& shot) { presentation_.RequestScreenshot(shot); });
    presentation_.Pointer().AddSource(runner_);
    end_ = engine.AddStageCallback(engine::FrameStage::EndOfFrame, "script end", [this] { CheckEnd(); });
}

// The pointer shares ownership of the runner; left registered, it could call back into a destroyed
// object.
ScriptPlayback::~ScriptPlayback() { presentation_.Pointer().RemoveSource(runner_); }

// One frame after the last release, so that what the last action started has been drawn.
void ScriptPlayback::CheckEnd() {
    // If the runner is first seen finished at frame 100, endFrame_ becomes 101 and the message and
    // the quit come at 101. In a window later frames fail the comparison below, so the message
    // appears once.
    if (!runner_->Finished()) return;
    if (!endFrame_) {
        endFrame_ = engine::Time::FrameCount() + 1;
        return;
    }
    if (engine::Time::FrameCount() != *endFrame_) return;
    engine::Log::Info("The script {} has run to its end (frame {})", path_, engine::Time::FrameCount());
    if (quitAtEnd_) engine::Application::Quit(0);
}

}  // namespace rumpus::app
