#pragma once
// The advertising module's stored shapes: the ad switch ("Ads"), the watched-ad records
// ("AdvertiserSaveData") and the interstitial records ("Interstitial", known to the format only; no
// service of the game stores it).
#include <map>
#include <string>
#include <vector>

#include "game/saves/save_component.h"

namespace rumpus::ads {

struct AdDisableSaveData : saves::SaveComponent<AdDisableSaveData> {
    bool shouldDisable = false;
    bool operator==(const AdDisableSaveData& o) const { return shouldDisable == o.shouldDisable; }
};

struct WatchedAdInfo {
    std::string placement;
    saves::UtcTime watchEndTimestamp{};
    std::string watchResult;  // an ad watch result member name ("Watched", "Closed", ...)
    bool operator==(const WatchedAdInfo&) const = default;
};

struct AdvertiserSaveData : saves::SaveComponent<AdvertiserSaveData> {
    std::vector<WatchedAdInfo> watchedAdsInfo;
    bool operator==(const AdvertiserSaveData& o) const { return watchedAdsInfo == o.watchedAdsInfo; }
};

struct InterstitialItemSaveData {
    saves::UtcTime showTime{};
    bool operator==(const InterstitialItemSaveData&) const = default;
};

struct InterstitialSaveData : saves::SaveComponent<InterstitialSaveData> {
    bool isInterstitialDisable = false;
    std::map<std::string, std::vector<InterstitialItemSaveData>> placementForItems;
    bool operator==(const InterstitialSaveData& o) const {
        return isInterstitialDisable == o.isInterstitialDisable && placementForItems == o.placementForItems;
    }
};

void to_json(saves::Json& j, const AdDisableSaveData& v);
void from_json(const saves::Json& j, AdDisableSaveData& v);
void to_json(saves::Json& j, const WatchedAdInfo& v);
void from_json(const saves::Json& j, WatchedAdInfo& v);
void to_json(saves::Json& j, const AdvertiserSaveData& v);
void from_json(const saves::Json& j, AdvertiserSaveData& v);
void to_json(saves::Json& j, const InterstitialItemSaveData& v);
void from_json(const saves::Json& j, InterstitialItemSaveData& v);
void to_json(saves::Json& j, const InterstitialSaveData& v);
void from_json(const saves::Json& j, InterstitialSaveData& v);

}  // namespace rumpus::ads
