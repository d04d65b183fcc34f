#pragma once
// The attribution SDK's account settings: the resource "AppsFlyerSettings". The developer key
// may instead come from RUMPUS_ATTRIBUTION_KEY, so a real key need not live in the content.
#include <optional>
#include <string>

namespace rumpus::analytics {

struct AppsFlyerSettings {
    static constexpr const char* ResourcePath = "AppsFlyerSettings";
    static constexpr const char* KeyVariable = "RUMPUS_ATTRIBUTION_KEY";

    bool IsDebugLog = false;
    std::string AppsFlyerDeveloperKey;
    std::string IosAppId;

    bool Validate() const { return !AppsFlyerDeveloperKey.empty(); }

    // Nothing when the resource is missing or unreadable.
    static std::optional<AppsFlyerSettings> Load();
};

}  // namespace rumpus::analytics
