/*
 * Keeps preferences as one JSON object in memory, read from disk on first access and written back
 * whole. Setters raise a changed flag that SaveIfChanged tests. Save copies the text under the
 * state's mutex but writes outside it, so access doesn't wait for the disk. A second mutex keeps
 * saves in order and is taken first.
 */
#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/application.h"
#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PrefsState {
    std::mutex mutex;
    std::mutex saving;  // held over a whole save, outside `mutex`
    bool loaded = false;
    bool changed = false;
    std::string lastError;  // of the last failed save, until one succeeds
    nlohmann::json values = nlohmann::json::object();
};

std::atomic<detail::RenameStep> renameStep{&::rename};
std::atomic<uint64_t> tempCounter{0};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Caller holds the lock.
nlohmann::json& Values() {
    auto& s = State();
    if (!s.loaded) {
        // Set before reading, so a missing or broken file is tried once and not on each access,
        // until Reload.
        s.loaded = true;
        s.values = nlohmann::json::object();
        std::ifstream in(Prefs::FilePath());
        if (in) {
            try {
                nlohmann::json parsed = nlohmann::json::parse(in);
                if (parsed.is_object())
                    s.values = std::move(parsed);
                else
                    Log::Warning("Preferences file {} is not a JSON object; starting empty",
                                 Prefs::FilePath().string());
            } catch (const nlohmann::json::exception& e) {
                Log::Warning("Preferences file {} is unreadable ({}); starting empty",
                             Prefs::FilePath().string(), e.what());
            }
        }
    }
    return s.values;
}

// write may take fewer bytes than asked, so the loop resumes at done; an interrupted call is
// repeated. Empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const char* step) {
        if (error) *error = std::string(step) + " " + path.string() + ": " + std::strerror(errno);
        return false;
    };
    fs::path tmp = path;
    // Process id and counter keep names apart between processes and within one, as in
    // prefs.json.tmp.412.0. Staying in the same folder lets rename replace the target in one step.
    tmp += fmt::format(".tmp.{}.{}", ::getpid(), tempCounter.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create");
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // fail reads errno, and close or unlink may overwrite it, so the first cause is kept here.
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        errno = saved;
        ::unlink(tmp.c_str());
        return fail("cannot write");
    }
    if (renameStep.load()(tmp.c_str(), path.c_str()) != 0) {
        saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot rename into");
    }
    // The rename changes the folder, which needs its own fsync to survive a crash. A bare file
    // name has no parent, hence the current folder.
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

detail::RenameStep detail::SetRenameStep(RenameStep step) {
    return renameStep.exchange(step ? step : &::rename);
}

fs::path Prefs::FilePath() { return Application::PersistentDataPath() / "prefs.json"; }

bool Prefs::HasKey(const std::string& key) {
    std::lock_guard lock(State().mutex);
    return Values().contains(key);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    std::lock_guard lock(State().mutex);
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    // Other types come back as JSON text: 5 gives "5", true gives "true".
    return it->dump();
}

int64_t Prefs::GetInt(const std::string& key, int64_t fallback) {
    std::lock_guard lock(State().mutex);
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return fallback;
    // The parser stores non-negative integers as unsigned; above the int64_t maximum a plain
    // conversion would turn negative.
    if (it->is_number_unsigned()) {
        const auto u = it->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? static_cast<int64_t>(u)
                                                                               : fallback;
    }
    if (it->is_number_integer()) return it->get<int64_t>();
    // Truncated toward zero; 2^63 itself is already out of range.
    const double d = it->get<double>();
    // The int64_t maximum has no exact double and rounds up to 2^63, so the upper test is strict,
    // while -2^63 is exact and allowed.
    constexpr double kLimit = 9223372036854775808.0;
    return std::isfinite(d) && d >= -kLimit && d < kLimit ? static_cast<int64_t>(d) : fallback;
}

double Prefs::GetFloat(const std::string& key, double fallback) {
    std::lock_guard lock(State().mutex);
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return fallback;
    return it->get<double>();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(State().mutex);
    // Values loads the file first, so the other stored keys survive the next save.
    Values()[key] = value;
    State().changed = true;
}
void Prefs::SetInt(const std::string& key, int64_t value) {
    std::lock_guard lock(State().mutex);
    Values()[key] = value;
    State().changed = true;
}
void Prefs::SetFloat(const std::string& key, double value) {
    std::lock_guard lock(State().mutex);
    Values()[key] = value;
    State().changed = true;
}
void Prefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(State().mutex);
    State().changed |= Values().erase(key) > 0;
}
void Prefs::DeleteAll() {
    std::lock_guard lock(State().mutex);
    // Going through Values marks the file as loaded; otherwise the next access would read the old
    // keys back.
    Values() = nlohmann::json::object();
    State().changed = true;
}

bool Prefs::SaveIfChanged() {
    {
        std::lock_guard lock(State().mutex);
        if (!State().changed) return true;
    }
    return Save();
}

bool Prefs::Save() {
    std::lock_guard saving(State().saving);
    std::string text;
    {
        std::lock_guard lock(State().mutex);
        text = Values().dump(2);
        // Cleared together with the copy: a setter running during the write raises it again, and
        // the following save picks that up.
        State().changed = false;
    }
    std::string error;
    const bool ok = WriteFileAtomically(FilePath(), text, &error);
    std::lock_guard lock(State().mutex);
    if (ok) {
        State().lastError.clear();
        return true;
    }
    // The text names the target and not the numbered temporary file, so a repeated failure
    // compares equal and stays quiet.
    if (error != State().lastError) Log::Error("Could not save preferences: {}", error);
    State().lastError = std::move(error);
    State().changed = true;  // try again at the next save
    return false;
}

// Unsaved changes are dropped: the next access replaces the values with what the file holds.
void Prefs::Reload() {
    std::lock_guard lock(State().mutex);
    State().loaded = false;
    State().changed = false;
}

}  // namespace engine
