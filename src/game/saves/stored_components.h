#pragma once
// The game's stored components and the keys they are stored under. Each component's meaning
// belongs to its owner (wallet, level provider, item providers, rewards, VIPs, advertising); this
// file fixes only the stored shape. Enumerations are stored as member names, so members typed by
// another subsystem's enumeration are text here and the owner converts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/saves/save_component.h"

namespace rumpus::saves {

class SaveTypes;

struct AccountSave {
    std::string currency;
    double amount = 0.0;
    double spent = 0.0;
    bool operator==(const AccountSave&) const = default;
};

// "Wallet"
struct WalletSave : SaveComponent<WalletSave> {
    std::vector<AccountSave> accounts;
    bool operator==(const WalletSave& o) const { return accounts == o.accounts; }
};

// "LevelSave"
struct LevelSave : SaveComponent<LevelSave> {
    int32_t level = 0;
    bool operator==(const LevelSave& o) const { return level == o.level; }
};

struct VipData {
    std::string itemId;
    int32_t totalDuration = 0;
    int32_t leftDuration = 0;
    bool operator==(const VipData&) const = default;
};

// "Vips"
struct VipSave : SaveComponent<VipSave> {
    std::vector<VipData> vipsData;
    bool operator==(const VipSave& o) const { return vipsData == o.vipsData; }
};

// Shared shape of "Hands" and "Legs".
template <class Derived>
struct CustomPartSaveData : SaveComponent<Derived> {
    std::string currentPartItemId;
    std::vector<std::string> unlockedPartItems;
    bool operator==(const CustomPartSaveData& o) const {
        return currentPartItemId == o.currentPartItemId && unlockedPartItems == o.unlockedPartItems;
    }
};

// "Hands"
struct HandSaveData : CustomPartSaveData<HandSaveData> {};
// "Legs"
struct LegSaveData : CustomPartSaveData<LegSaveData> {};

// "Weapons". Keys of currentPartItemIds are hands-type member names ("Pistol", "Uzi", "Shotgun",
// "None", "Any").
struct WeaponPartSaveData : SaveComponent<WeaponPartSaveData> {
    std::map<std::string, std::string> currentPartItemIds;
    std::vector<std::string> unlockedPartItems;
    bool operator==(const WeaponPartSaveData& o) const {
        return currentPartItemIds == o.currentPartItemIds && unlockedPartItems == o.unlockedPartItems;
    }
};

struct RewardSaveData {
    int32_t id = 0;
    bool isTaken = false;
    bool isWatched = false;
    bool operator==(const RewardSaveData&) const = default;
};

// "Rewards"
struct RewardsSaveData : SaveComponent<RewardsSaveData> {
    std::vector<RewardSaveData> rewards;
    bool operator==(const RewardsSaveData& o) const { return rewards == o.rewards; }
};

// "Ads"
struct AdDisableSaveData : SaveComponent<AdDisableSaveData> {
    bool shouldDisable = false;
    bool operator==(const AdDisableSaveData& o) const { return shouldDisable == o.shouldDisable; }
};

struct WatchedAdInfo {
    std::string placement;
    UtcTime watchEndTimestamp{};
    std::string watchResult;  // an ad watch result member name ("Watched", "Closed", ...)
    bool operator==(const WatchedAdInfo&) const = default;
};

// "AdvertiserSaveData"
struct AdvertiserSaveData : SaveComponent<AdvertiserSaveData> {
    std::vector<WatchedAdInfo> watchedAdsInfo;
    bool operator==(const AdvertiserSaveData& o) const { return watchedAdsInfo == o.watchedAdsInfo; }
};

struct InterstitialItemSaveData {
    UtcTime showTime{};
    bool operator==(const InterstitialItemSaveData&) const = default;
};

// "Interstitial" (known to the format only; no service of the game stores it)
struct InterstitialSaveData : SaveComponent<InterstitialSaveData> {
    bool isInterstitialDisable = false;
    std::map<std::string, std::vector<InterstitialItemSaveData>> placementForItems;
    bool operator==(const InterstitialSaveData& o) const {
        return isInterstitialDisable == o.isInterstitialDisable && placementForItems == o.placementForItems;
    }
};

void to_json(Json& j, const AccountSave& v);
void from_json(const Json& j, AccountSave& v);
void to_json(Json& j, const WalletSave& v);
void from_json(const Json& j, WalletSave& v);
void to_json(Json& j, const LevelSave& v);
void from_json(const Json& j, LevelSave& v);
void to_json(Json& j, const VipData& v);
void from_json(const Json& j, VipData& v);
void to_json(Json& j, const VipSave& v);
void from_json(const Json& j, VipSave& v);
void to_json(Json& j, const HandSaveData& v);
void from_json(const Json& j, HandSaveData& v);
void to_json(Json& j, const LegSaveData& v);
void from_json(const Json& j, LegSaveData& v);
void to_json(Json& j, const WeaponPartSaveData& v);
void from_json(const Json& j, WeaponPartSaveData& v);
void to_json(Json& j, const RewardSaveData& v);
void from_json(const Json& j, RewardSaveData& v);
void to_json(Json& j, const RewardsSaveData& v);
void from_json(const Json& j, RewardsSaveData& v);
void to_json(Json& j, const AdDisableSaveData& v);
void from_json(const Json& j, AdDisableSaveData& v);
void to_json(Json& j, const WatchedAdInfo& v);
void from_json(const Json& j, WatchedAdInfo& v);
void to_json(Json& j, const AdvertiserSaveData& v);
void from_json(const Json& j, AdvertiserSaveData& v);
void to_json(Json& j, const InterstitialItemSaveData& v);
void from_json(const Json& j, InterstitialItemSaveData& v);
void to_json(Json& j, const InterstitialSaveData& v);
void from_json(const Json& j, InterstitialSaveData& v);

// Registers the ten components above under their stored names.
void RegisterStoredComponents(SaveTypes& types);

}  // namespace rumpus::saves
