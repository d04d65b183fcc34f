#pragma once
// The ad SDK's settings: which back end stands behind the adapter (none: the stand-in ads are
// used), the SDK key and the three ad units. They come from "Settings/AdSdkSettings" with the
// environment over them; the key is a secret and never appears in a log line.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace rumpus::ads {

class AdSdkSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SimulatedSdkSettings {
    double fillRate = 1.0;     // chance that a load finds an ad
    double latency = 0.5;      // seconds of real time a load or a callback takes
    int failLoads = 0;         // the first loads that fail whatever the fill rate
    bool failDisplay = false;  // every show fails to display
    double adSeconds = 5.0;    // how long an ad plays before it can be closed
    uint64_t seed = 1;
};

struct AdSdkSettings {
    static constexpr const char* kResourcePath = "Settings/AdSdkSettings";
    static constexpr const char* kBackendVariable = "RUMPUS_AD_BACKEND";
    static constexpr const char* kSdkKeyVariable = "RUMPUS_AD_SDK_KEY";
    static constexpr size_t kSdkKeyLength = 86;
    static constexpr size_t kUnitLength = 16;

    std::string backend;  // "" (none) or "simulated"
    std::string sdkKey;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string bannerUnit;
    SimulatedSdkSettings simulated;

    bool HasBackend() const { return !backend.empty(); }

    using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;
    // Throws AdSdkSettingsError naming the setting (never its value) when a back end is set and
    // a setting is malformed, or the back end is unknown.
    static AdSdkSettings Resolve(const nlohmann::json& settings, const EnvironmentLookup& environment);
    // The packaged settings and the process environment; a missing file means no back end.
    static AdSdkSettings Load();
};

}  // namespace rumpus::ads
