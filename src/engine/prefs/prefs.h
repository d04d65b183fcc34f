#pragma once
// Persistent key-value preferences: one JSON object in "<persistent data>/prefs.json".
// Written atomically (temporary file, fsync, rename) on Save(); values are strings, ints or floats.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Prefs {
  public:
    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    // A number outside the 64-bit range (or not finite) gives the fallback.
    static int64_t GetInt(const std::string& key, int64_t fallback = 0);
    static double GetFloat(const std::string& key, double fallback = 0.0);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int64_t value);
    static void SetFloat(const std::string& key, double value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes to disk; returns false when the file could not be written, and logs the cause
    // when it differs from the last failure's (a failing disk is not reported every frame).
    // Saves run one at a time, so the last one started holds the newest values.
    static bool Save();
    // Writes only when something changed since the last write (the game calls it every frame).
    static bool SaveIfChanged();
    // Forgets the in-memory state so the next access reads the file again (tests, data-dir change).
    static void Reload();
    static std::filesystem::path FilePath();
};

// Writes bytes to path through a temporary file beside it, named uniquely so that writes at the
// same time never share one: write, fsync, rename, fsync of the folder. Returns false when any
// step failed; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

namespace detail {
// The rename step of WriteFileAtomically (::rename); tests replace it to make the step fail.
// Returns the step it replaced.
using RenameStep = int (*)(const char* from, const char* to);
RenameStep SetRenameStep(RenameStep step);
}  // namespace detail

}  // namespace engine
