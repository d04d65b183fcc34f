// Any text as an input script: no crash, and every action it keeps is one the runner can play
// (bounded waits and pixels, printable names, screenshots below the working folder).
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::input;
    const ScriptLimits limits;
    const InputScript script =
        ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    double waited = 0;
    for (const ScriptAction& action : script.actions) {
        waited += action.seconds;
        const bool bounded = action.line >= 1 && static_cast<std::size_t>(action.line) <= limits.maxLines &&
                             action.seconds >= 0 && waited <= limits.maxWaitSeconds && action.point.x >= 0 &&
                             action.point.y >= 0 && action.point.x <= limits.maxCoordinate &&
                             action.point.y <= limits.maxCoordinate;
        bool named = true;
        switch (action.verb) {
            case ScriptVerb::Wait:
            case ScriptVerb::Tap:
                named = action.text.empty();
                break;
            case ScriptVerb::Key:
                named = !action.text.empty();
                break;
            case ScriptVerb::Screenshot:
                named = action.text.ends_with(".png") && std::filesystem::path(action.text).is_relative();
                for (const auto& part : std::filesystem::path(action.text)) named = named && part != "..";
                break;
        }
        if (!bounded || !named) std::abort();
    }
    return 0;
}
