/*
 * Decides capping by comparing the time since earlier ads with the limits in the config.
 */
#include "game/ads/interstitial_capping.h"

#include <algorithm>
#include <optional>

namespace rumpus::ads {

namespace {

// No earlier ad means not capped, and the limit itself is already free: 30 seconds since against a
// capping of 30 gives false.
bool Below(std::optional<double> since, double capping) { return since && *since < capping; }

}  // namespace

bool IsCappedByTime(const GeneralInterstitialConfig& config, const std::string& placement,
                    IAdsWatchInfoProvider& history) {
    bool grouped = false;
    for (const auto& group : config.SpecificCappings) {
        const auto& names = group.PlacementsGroup;
        if (std::find(names.begin(), names.end(), placement) == names.end()) continue;
        // Membership alone switches the global limit off, even when no group holds the placement
        // back.
        grouped = true;
        std::optional<double> newest;
        for (const auto& name : names) {
            auto since = history.TimeSinceLastAdWatched(name);
            if (since && (!newest || *since < *newest)) newest = since;
        }
        if (Below(newest, group.TimeCapping)) return true;
    }
    if (grouped) return false;
    return Below(history.TimeSinceLastAdWatched(), config.GlobalTimeCapping);
}

}  // namespace rumpus::ads
