#pragma once
// Where a desktop run's conversion data comes from: the JSON file named by
// RUMPUS_CONVERSION_DATA (a campaign to try by hand or in tests), else an organic install that is
// a first launch until the preferences remember one.
#include <string>

namespace rumpus::analytics {

class DesktopConversionSource {
  public:
    static constexpr const char* FileVariable = "RUMPUS_CONVERSION_DATA";
    static constexpr const char* LaunchedKey = "analytics.launched";
    static constexpr size_t MaxFileBytes = 64 * 1024;

    // Throws std::runtime_error for a file that is missing, not regular or too large.
    std::string operator()() const;
};

}  // namespace rumpus::analytics
