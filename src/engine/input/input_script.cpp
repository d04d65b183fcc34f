/*
 * Turns script text into a list of actions plus a list of error texts. LoadInputScript reads a
 * bounded amount from a file and passes it to ParseInputScript, which cuts it into lines and gives
 * those with content to ParseLine. A refused line throws LineError, which is caught in the loop
 * and becomes an error text, so parsing goes on; ScriptFileError reaches the caller of
 * LoadInputScript.
 */
#include "engine/input/input_script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>

namespace engine::input {
namespace {

// Why one line is not an action; reported with its number, the other lines go on.
class LineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A screenshot from a script stays below the folder the program runs in, and is a PNG: a script
// from someone else's bug report must not write over a file of the one who runs it.
bool SafeShotPath(std::string_view text) {
    // The root name test catches a Windows path such as "C:shot.png", which names a drive yet is
    // not absolute. The extension must match exactly, so "shot.PNG" is refused. ".." is compared
    // with whole path parts: "a..b.png" passes, "a/../b.png" does not.
    const std::filesystem::path path(text);
    if (path.is_absolute() || path.has_root_name() || path.extension() != ".png") return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// Runs of separators count as one, so "tap 10, 20" gives "tap", "10", "20", and no word is ever
// empty. The words are views into the line and must not outlive its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t,", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = line.find_first_of(" \t,", start);
        words.push_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

// from_chars stops at the first character it cannot use, so comparing the end refuses "1.5s". It
// also accepts "inf" and "nan", which the isfinite test turns away; the range checks in ParseLine
// rely on that.
std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool PrintableName(std::string_view word) {
    for (unsigned char c : word)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

// The action of one line, or the reason it is not one.
ScriptAction ParseLine(std::string_view line, const ScriptLimits& limits) {
    // The caller has already removed indentation and a trailing '\r', so neither counts towards
    // the length.
    if (line.size() > limits.maxLineLength)
        throw LineError(fmt::format("longer than {} characters", limits.maxLineLength));
    const auto words = Words(line);
    // Reached by a line such as ",", which the caller does not see as blank because it skips only
    // spaces and tabs.
    if (words.empty()) throw LineError("separators without an action");
    const std::string_view verb = words.front();
    const std::size_t arguments = words.size() - 1;
    ScriptAction action;
    if (verb == "wait") {
        if (arguments != 1) throw LineError("wait takes one number of seconds");
        const auto seconds = Number(words[1]);
        // The empty optional must be tested first, as the comparisons dereference it. Both ends of
        // the range are allowed.
        if (!seconds || *seconds < 0 || *seconds > limits.maxWaitSeconds)
            throw LineError(fmt::format("wait needs seconds from 0 to {}", limits.maxWaitSeconds));
        action.verb = ScriptVerb::Wait;
        action.seconds = *seconds;
    } else if (verb == "tap") {
        if (arguments != 2) throw LineError("tap takes two numbers: x and y");
        const auto x = Number(words[1]), y = Number(words[2]);
        if (!x || !y || *x < 0 || *y < 0 || *x > limits.maxCoordinate || *y > limits.maxCoordinate)
            throw LineError(fmt::format("tap needs pixels from 0 to {}", limits.maxCoordinate));
        action.verb = ScriptVerb::Tap;
        action.point = {static_cast<float>(*x), static_cast<float>(*y)};
    } else if (verb == "key" || verb == "screenshot") {
        // Words splits at spaces and commas and knows no quoting, so a name containing either
        // counts as several arguments and is refused here.
        if (arguments != 1) throw LineError(fmt::format("{} takes one name", verb));
        if (!PrintableName(words[1])) throw LineError("names are printable characters only");
        action.verb = verb == "key" ? ScriptVerb::Key : ScriptVerb::Screenshot;
        action.text = std::string(words[1]);
        if (action.verb == ScriptVerb::Screenshot && !SafeShotPath(action.text))
            throw LineError("a screenshot is a relative .png path without '..'");
    } else {
        throw LineError("unknown action (wait, tap, key, screenshot)");
    }
    return action;
}

}  // namespace

InputScript ParseInputScript(std::string_view text, const ScriptLimits& limits) {
    InputScript script;
    if (text.size() > limits.maxBytes) {
        script.errors.push_back(fmt::format("the script is more than {} bytes", limits.maxBytes));
        return script;
    }
    std::size_t start = 0;
    double waited = 0;
    // Blank and comment lines advance the number too, so errors give the line's place in the file.
    // A final newline does not open another line: start then equals the text size and the loop
    // ends.
    for (std::size_t number = 1; start < text.size(); ++number) {
        if (number > limits.maxLines) {
            script.errors.push_back(fmt::format("line {}: more than {} lines", number, limits.maxLines));
            break;
        }
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Moves on before anything can skip or refuse the line, so the continue below cannot loop
        // on the same line.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        try {
            ScriptAction action = ParseLine(line.substr(first), limits);
            action.line = static_cast<int>(number);
            // Verbs other than wait leave seconds at 0. With the default limit of 3600, two waits
            // of 2000 pass one by one, but the second brings the total to 4000 and is refused. The
            // total is not wound back afterwards.
            waited += action.seconds;
            if (waited > limits.maxWaitSeconds)
                throw LineError(
                    fmt::format("the waits add up to more than {} seconds", limits.maxWaitSeconds));
            script.actions.push_back(std::move(action));
        } catch (const LineError& e) {
            script.errors.push_back(fmt::format("line {}: {}", number, e.what()));
        }
    }
    return script;
}

InputScript LoadInputScript(const std::filesystem::path& file, const ScriptLimits& limits) {
    std::error_code ec;
    // With the error code overload, a missing file gives false instead of a filesystem exception,
    // so the caller gets ScriptFileError.
    if (!std::filesystem::is_regular_file(file, ec))
        throw ScriptFileError(fmt::format("{} is not a regular file", file.string()));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptFileError(fmt::format("{} cannot be opened", file.string()));
    // One byte past the limit tells a file that is too large, even one that grows while read.
    std::string text(limits.maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer makes read set the stream's fail state, which is the normal
    // case here; gcount tells how many bytes really arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > limits.maxBytes)
        throw ScriptFileError(fmt::format("{} is more than {} bytes", file.string(), limits.maxBytes));
    return ParseInputScript(text, limits);
}

}  // namespace engine::input
