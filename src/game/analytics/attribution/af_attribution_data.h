#pragma once
// The conversion data the attribution SDK delivers for an install, read from its JSON.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace rumpus::analytics {

class AttributionDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct AfAttributionData {
    // Limits for a text that comes from outside the game.
    static constexpr size_t MaxTextBytes = 64 * 1024;
    static constexpr int MaxDepth = 8;

    std::optional<std::string> ClickTime;  // date-times kept as the SDK wrote them
    std::optional<std::string> InstallTime;
    std::optional<std::string> AfStatus;
    std::optional<std::string> ClickId;
    std::optional<float> CostCentsUsd;
    bool IsFirstLaunch = false;
    std::optional<std::string> AfR;
    std::optional<std::string> Campaign;
    std::optional<std::string> CampaignID;
    std::optional<std::string> MediaSource;
    std::optional<int64_t> Timestamp;
    std::optional<std::string> AfClickLookback;
    std::optional<float> OrigCost;
    std::optional<std::string> AdGroupID;
    std::optional<std::string> Adset;
    std::optional<std::string> AdsetID;
    std::optional<std::string> Cpi;
    std::optional<std::string> AfChannel;

    // Throws AttributionDataError on text that is too long, too deep, not JSON or mistyped.
    static AfAttributionData Parse(const std::string& json);

    // "ClickTime: …, InstallTime: …, …, OrigCost: …" (twelve pairs; missing values are empty).
    std::string ToString() const;
};

}  // namespace rumpus::analytics
