/*
 * Delivers log messages to stderr, to a file or to a list in memory that can be queried. Each sink
 * locks its own mutex, because the log calls sinks without holding a lock and several threads may
 * write at once. Colour tags are translated only on the way to the terminal; the other sinks store
 * the text as it came. ScopedLogCapture ties a capturing sink to a scope.
 */
#include "engine/log/log_sinks.h"

#include <unistd.h>

#include <cstdio>
#include <map>

namespace engine {
namespace {

// Names match in lower case only. An unknown one gives code 0, the terminal's reset, so its text
// appears in the default style.
std::string AnsiFor(std::string_view colour) {
    static const std::map<std::string, std::string, std::less<>> codes = {
        {"red", "31"},  {"green", "32"},  {"yellow", "33"}, {"blue", "34"}, {"magenta", "35"},
        {"cyan", "36"}, {"white", "37"},  {"grey", "90"},   {"gray", "90"}, {"orange", "33"},
        {"lime", "92"}, {"purple", "35"}, {"black", "30"},
    };
    auto it = codes.find(colour);
    return it == codes.end() ? std::string("0") : it->second;
}

}  // namespace

// Copies the text while replacing tags: <color="red">hi</color> becomes ESC[31m, hi, ESC[0m with
// ansi set, and just hi without. Nesting is not tracked, so a closing tag returns to the default
// style, not to an outer colour.
std::string TranslateColourTags(std::string_view message, bool ansi) {
    std::string out;
    out.reserve(message.size());
    size_t i = 0;
    while (i < message.size()) {
        if (message.compare(i, 7, "<color=") == 0) {
            auto close = message.find('>', i);
            // An opening tag that never closes falls through and is copied as ordinary text.
            if (close != std::string_view::npos) {
                auto colour = message.substr(i + 7, close - i - 7);
                // The name may be bare or in single or double quotes; one quote is dropped at each
                // end.
                if (!colour.empty() && (colour.front() == '"' || colour.front() == '\''))
                    colour.remove_prefix(1);
                if (!colour.empty() && (colour.back() == '"' || colour.back() == '\''))
                    colour.remove_suffix(1);
                if (ansi) out += "\x1b[" + AnsiFor(colour) + "m";
                i = close + 1;
                continue;
            }
        }
        if (message.compare(i, 8, "</color>") == 0) {
            if (ansi) out += "\x1b[0m";
            i += 8;
            continue;
        }
        out += message[i++];
    }
    return out;
}

// Decided once, at construction: with stderr redirected to a file or pipe, tags are stripped.
TerminalSink::TerminalSink() : colours_(isatty(fileno(stderr)) != 0) {}

void TerminalSink::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    const char* prefix = level == LogLevel::Error     ? "[error] "
                         : level == LogLevel::Warning ? "[warning] "
                                                      : "[info] ";
    std::fprintf(stderr, "%s%s\n", prefix, TranslateColourTags(message, colours_).c_str());
}

// Append mode keeps what earlier runs wrote.
FileSink::FileSink(const std::filesystem::path& path) : out_(path, std::ios::app) {}

void FileSink::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    out_ << '[' << ToString(level) << "] " << message << '\n';
    // Flushing after each line hands it to the system at once, so it is not lost in the stream's
    // buffer if the program crashes.
    out_.flush();
}

void CapturingSink::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(message)});
}

// Returns a copy, so the caller can go through it while other threads keep logging.
std::vector<LogEntry> CapturingSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

int CapturingSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

int CapturingSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

void CapturingSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

ScopedLogCapture::ScopedLogCapture(bool silent) : sink_(std::make_shared<CapturingSink>()), silent_(silent) {
    // Clearing has to come first, or it would drop the capturing sink as well.
    if (silent_) Log::ClearSinks();
    Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink_);
    if (silent_) Log::ResetToDefault();
}

}  // namespace engine
