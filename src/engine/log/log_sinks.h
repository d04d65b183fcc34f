#pragma once
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {

// Writes to stderr; <color=…> tags become terminal colours when stderr is a terminal.
class TerminalSink : public ILogSink {
  public:
    TerminalSink();
    void Write(LogLevel level, std::string_view message) override;

  private:
    bool colours_;
    std::mutex mutex_;
};

// Appends plain lines (tags kept) to a file.
class FileSink : public ILogSink {
  public:
    explicit FileSink(const std::filesystem::path& path);
    void Write(LogLevel level, std::string_view message) override;

  private:
    std::ofstream out_;
    std::mutex mutex_;
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Keeps every message; tests read them back.
class CapturingSink : public ILogSink {
  public:
    void Write(LogLevel level, std::string_view message) override;
    std::vector<LogEntry> Entries() const;
    // Number of entries whose message contains the text (at any level when level is empty).
    int Count(std::string_view text) const;
    int Count(LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

// Installs a capturing sink for its lifetime; the terminal sink stays unless silent.
class ScopedLogCapture {
  public:
    explicit ScopedLogCapture(bool silent = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingSink& operator*() { return *sink_; }
    CapturingSink* operator->() { return sink_.get(); }

  private:
    std::shared_ptr<CapturingSink> sink_;
    bool silent_;
};

// Replaces <color=name>…</color> tags with ANSI colours, or strips them.
std::string TranslateColourTags(std::string_view message, bool ansi);

}  // namespace engine
