/*
 * Supplies conversion data as JSON text, either read whole from a file named in the environment or
 * composed as an organic install whose first-launch flag comes from the preferences.
 */
#include "game/analytics/attribution/desktop_conversion_source.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/prefs/prefs.h"

namespace rumpus::analytics {

namespace {

std::string ReadBounded(const std::filesystem::path& path, size_t limit) {
    std::error_code error;
    // The error_code overload returns false for a failed lookup instead of throwing, so a missing
    // path ends in this message too.
    if (!std::filesystem::is_regular_file(path, error))
        throw std::runtime_error("conversion data " + path.string() + " is not a regular file");
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > limit)
        throw std::runtime_error("conversion data " + path.string() + " is unreadable or over " +
                                 std::to_string(limit) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string DesktopConversionSource::operator()() const {
    if (const char* file = std::getenv(FileVariable); file && *file) return ReadBounded(file, MaxFileBytes);
    // Looked up before the key is written: the first call yields true and stores 1, the next finds
    // the key and yields false. The file branch returns earlier and leaves the key untouched.
    const bool first = !engine::Prefs::HasKey(LaunchedKey);
    if (first) engine::Prefs::SetInt(LaunchedKey, 1);
    nlohmann::json data = {{"af_status", "Organic"}, {"is_first_launch", first}};
    return data.dump();
}

}  // namespace rumpus::analytics
