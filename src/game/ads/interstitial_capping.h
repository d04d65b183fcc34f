#pragma once
// Whether time capping holds an interstitial back at a placement.
#include <string>

#include "game/ads/ad_watch_history.h"
#include "game/ads/interstitial_config.h"

namespace rumpus::ads {

// The groups that name the placement each cap it until their time has passed since the newest
// attempt of any of their placements; a placement in no group is capped by the global time since
// the newest attempt of all. A placement never attempted is free.
bool IsCappedByTime(const GeneralInterstitialConfig& config, const std::string& placement,
                    IAdsWatchInfoProvider& history);

}  // namespace rumpus::ads
