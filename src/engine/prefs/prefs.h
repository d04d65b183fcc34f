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
    static int64_t GetInt(const std::string& key, int64_t fallback = 0);
    static double GetFloat(const std::string& key, double fallback = 0.0);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int64_t value);
    static void SetFloat(const std::string& key, double value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes to disk; returns false (and logs) when the file could not be written.
    static bool Save();
    // Writes only when something changed since the last write (the game calls it every frame).
    static bool SaveIfChanged();
    // Forgets the in-memory state so the next access reads the file again (tests, data-dir change).
    static void Reload();
    static std::filesystem::path FilePath();
};

// Writes bytes to path through "<path>.tmp": write, fsync, rename, fsync of the folder.
// Returns false when any step failed; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace engine
