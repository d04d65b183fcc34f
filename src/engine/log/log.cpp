/*
 * Sends each message to the sinks in one shared list, which starts out with a terminal sink. The
 * list is read and changed only under its mutex, while the sinks themselves write outside it.
 */
#include "engine/log/log.h"

#include <algorithm>

#include "engine/log/log_sinks.h"

namespace engine {
namespace {

struct SinkList {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks{std::make_shared<TerminalSink>()};
};

// Built on first use, so code that logs during static initialisation finds the list ready.
SinkList& Sinks() {
    static SinkList list;
    return list;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    // Writing from a copy lets a sink add or remove sinks without deadlocking on the mutex, and
    // keeps a sink alive if it is removed meanwhile. Such a sink may therefore still get a message
    // after RemoveSink has returned.
    std::vector<std::shared_ptr<ILogSink>> sinks;
    {
        std::lock_guard lock(Sinks().mutex);
        sinks = Sinks().sinks;
    }
    for (auto& sink : sinks) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(Sinks().mutex);
    Sinks().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(Sinks().mutex);
    auto& v = Sinks().sinks;
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::ClearSinks() {
    std::lock_guard lock(Sinks().mutex);
    Sinks().sinks.clear();
}

void Log::ResetToDefault() {
    std::lock_guard lock(Sinks().mutex);
    Sinks().sinks = {std::make_shared<TerminalSink>()};
}

}  // namespace engine
