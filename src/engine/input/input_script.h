#pragma once
// Input scripts: timed taps and key presses for tests and reproducible bug reports. One action
// per line; blank lines and lines starting with '#' are skipped:
//   wait SECONDS     let SECONDS of unscaled frame time pass (simulated in headless runs)
//   tap X Y          press and, one frame later, release the pointer at pixel X, Y counted from
//                    the top left, as in a screenshot ("tap X,Y" too)
//   key NAME         press and, one frame later, release a key by its name ("C", "F5", "Escape")
//   screenshot FILE  write a PNG of the frame it runs in, drawn after that frame's input (so a
//                    screenshot just before a tap shows the press); FILE is a relative path
//                    ending in ".png", without ".."
// A script comes from outside the program: its file is read only when it is a regular file
// within the size and line limits, and every line that is not an action is reported with its
// number.
#include <cstddef>
#include <filesystem>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

struct ScriptLimits {
    std::size_t maxBytes = 64 * 1024;
    std::size_t maxLines = 4096;
    std::size_t maxLineLength = 256;
    double maxWaitSeconds = 3600.0;  // one wait, and all of them together
    float maxCoordinate = 16384.0f;
};

enum class ScriptVerb { Wait, Tap, Key, Screenshot };

struct ScriptAction {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;        // in the file, from 1
    double seconds = 0;  // wait
    glm::vec2 point{0};  // tap, from the top left
    std::string text;    // key name or screenshot path
};

struct InputScript {
    std::vector<ScriptAction> actions;
    // One text per refused line: "line 3: ...".
    std::vector<std::string> errors;
};

// A script file that cannot be taken at all: missing, not a regular file, too large.
class ScriptFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

InputScript ParseInputScript(std::string_view text, const ScriptLimits& limits = {});
// Reads at most the size limit from a regular file, then parses it.
InputScript LoadInputScript(const std::filesystem::path& file, const ScriptLimits& limits = {});

}  // namespace engine::input
