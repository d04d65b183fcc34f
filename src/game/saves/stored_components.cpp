#include "game/saves/stored_components.h"

#include "game/saves/save_types.h"

namespace rumpus::saves {

namespace {

template <class Part>
void WritePart(Json& j, const CustomPartSaveData<Part>& v) {
    j["CurrentPartItemId"] = v.currentPartItemId;
    j["UnlockedPartItems"] = v.unlockedPartItems;
}

template <class Part>
void ReadPart(const Json& j, CustomPartSaveData<Part>& v) {
    RequireObject(j, "A part save");
    ReadMember(j, "CurrentPartItemId", v.currentPartItemId);
    ReadMember(j, "UnlockedPartItems", v.unlockedPartItems);
}

}  // namespace

void to_json(Json& j, const AccountSave& v) { j = Json{{"currency", v.currency}, {"amount", v.amount}, {"spent", v.spent}}; }
void from_json(const Json& j, AccountSave& v) {
    RequireObject(j, "An account");
    ReadMember(j, "currency", v.currency);
    ReadMember(j, "amount", v.amount);
    ReadMember(j, "spent", v.spent);
}

void to_json(Json& j, const WalletSave& v) { j = Json{{"accounts", v.accounts}}; }
void from_json(const Json& j, WalletSave& v) { ReadMember(RequireObject(j, "Wallet"), "accounts", v.accounts); }

void to_json(Json& j, const LevelSave& v) { j = Json{{"Level", v.level}}; }
void from_json(const Json& j, LevelSave& v) { ReadMember(RequireObject(j, "LevelSave"), "Level", v.level); }

void to_json(Json& j, const VipData& v) {
    j = Json{{"ItemId", v.itemId}, {"TotalDuration", v.totalDuration}, {"LeftDuration", v.leftDuration}};
}
void from_json(const Json& j, VipData& v) {
    RequireObject(j, "A VIP entry");
    ReadMember(j, "ItemId", v.itemId);
    ReadMember(j, "TotalDuration", v.totalDuration);
    ReadMember(j, "LeftDuration", v.leftDuration);
}

void to_json(Json& j, const VipSave& v) { j = Json{{"VipsData", v.vipsData}}; }
void from_json(const Json& j, VipSave& v) { ReadMember(RequireObject(j, "Vips"), "VipsData", v.vipsData); }

void to_json(Json& j, const HandSaveData& v) { WritePart(j, v); }
void from_json(const Json& j, HandSaveData& v) { ReadPart(j, v); }
void to_json(Json& j, const LegSaveData& v) { WritePart(j, v); }
void from_json(const Json& j, LegSaveData& v) { ReadPart(j, v); }

void to_json(Json& j, const WeaponPartSaveData& v) {
    j = Json::object();
    j["CurrentPartItemIds"] = Json(v.currentPartItemIds);
    j["UnlockedPartItems"] = v.unlockedPartItems;
}
void from_json(const Json& j, WeaponPartSaveData& v) {
    RequireObject(j, "Weapons");
    ReadMember(j, "CurrentPartItemIds", v.currentPartItemIds);
    ReadMember(j, "UnlockedPartItems", v.unlockedPartItems);
}

void to_json(Json& j, const RewardSaveData& v) {
    j = Json{{"Id", v.id}, {"IsTaken", v.isTaken}, {"IsWatched", v.isWatched}};
}
void from_json(const Json& j, RewardSaveData& v) {
    RequireObject(j, "A reward");
    ReadMember(j, "Id", v.id);
    ReadMember(j, "IsTaken", v.isTaken);
    ReadMember(j, "IsWatched", v.isWatched);
}

void to_json(Json& j, const RewardsSaveData& v) { j = Json{{"Rewards", v.rewards}}; }
void from_json(const Json& j, RewardsSaveData& v) { ReadMember(RequireObject(j, "Rewards"), "Rewards", v.rewards); }

void to_json(Json& j, const AdDisableSaveData& v) { j = Json{{"ShouldDisable", v.shouldDisable}}; }
void from_json(const Json& j, AdDisableSaveData& v) {
    ReadMember(RequireObject(j, "Ads"), "ShouldDisable", v.shouldDisable);
}

void to_json(Json& j, const WatchedAdInfo& v) {
    j = Json{{"Placement", v.placement}, {"WatchEndTimestamp", v.watchEndTimestamp}, {"WatchResult", v.watchResult}};
}
void from_json(const Json& j, WatchedAdInfo& v) {
    RequireObject(j, "A watched-ad record");
    ReadMember(j, "Placement", v.placement);
    ReadMember(j, "WatchEndTimestamp", v.watchEndTimestamp);
    ReadMember(j, "WatchResult", v.watchResult);
}

void to_json(Json& j, const AdvertiserSaveData& v) { j = Json{{"WatchedAdsInfo", v.watchedAdsInfo}}; }
void from_json(const Json& j, AdvertiserSaveData& v) {
    ReadMember(RequireObject(j, "AdvertiserSaveData"), "WatchedAdsInfo", v.watchedAdsInfo);
}

void to_json(Json& j, const InterstitialItemSaveData& v) { j = Json{{"ShowTime", v.showTime}}; }
void from_json(const Json& j, InterstitialItemSaveData& v) {
    ReadMember(RequireObject(j, "An interstitial record"), "ShowTime", v.showTime);
}

void to_json(Json& j, const InterstitialSaveData& v) {
    j = Json::object();
    j["IsInterstitialDisable"] = v.isInterstitialDisable;
    j["PlacementForItems"] = Json(v.placementForItems);
}
void from_json(const Json& j, InterstitialSaveData& v) {
    RequireObject(j, "Interstitial");
    ReadMember(j, "IsInterstitialDisable", v.isInterstitialDisable);
    ReadMember(j, "PlacementForItems", v.placementForItems);
}

void RegisterStoredComponents(SaveTypes& types) {
    types.Register<WalletSave>({"Wallet"});
    types.Register<LevelSave>({"LevelSave"});
    types.Register<VipSave>({"Vips"});
    types.Register<HandSaveData>({"Hands"});
    types.Register<LegSaveData>({"Legs"});
    types.Register<WeaponPartSaveData>({"Weapons"});
    types.Register<RewardsSaveData>({"Rewards"});
    types.Register<AdDisableSaveData>({"Ads"});
    types.Register<AdvertiserSaveData>({"AdvertiserSaveData"});
    types.Register<InterstitialSaveData>({"Interstitial"});
}

}  // namespace rumpus::saves
