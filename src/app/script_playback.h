#pragma once
// The command line's input script: read and checked before the run, played through the
// presentation's pointer and keyboard. A headless run ends one frame after the script; in a
// window the game goes on, so that whoever replays a bug report can look at what it led to.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_script.h"

namespace engine::shell {
class IPresentation;
}
namespace engine::input {
class InputScriptRunner;
}

namespace rumpus::app {

class ScriptPlayback {
  public:
    // Null, with one error line per fault, when the file or any of its lines cannot be played.
    static std::optional<engine::input::InputScript> Load(const std::string& path);
    static bool TakesScreenshots(const engine::input::InputScript& script);

    ScriptPlayback(std::string path, engine::input::InputScript script, engine::Engine& engine,
                   engine::shell::IPresentation& presentation, bool quitAtEnd);
    ~ScriptPlayback();
    ScriptPlayback(const ScriptPlayback&) = delete;
    ScriptPlayback& operator=(const ScriptPlayback&) = delete;

  private:
    void CheckEnd();

    std::string path_;
    engine::shell::IPresentation& presentation_;
    std::shared_ptr<engine::input::InputScriptRunner> runner_;
    bool quitAtEnd_;
    std::optional<uint64_t> endFrame_;
    engine::StageToken end_;
};

}  // namespace rumpus::app
