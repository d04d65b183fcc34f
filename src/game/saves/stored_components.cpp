/*
 * Turns the stored component structs into JSON and back from one declarative list per type. Each
 * Shape specialisation pairs stored keys with member pointers; the generic Write and Read walk
 * that list, and the to_json/from_json overloads below are thin entries into them. Nested values
 * such as accounts or rewards come back through those same overloads, one level at a time.
 * RegisterStoredComponents then ties the top-level components to their stored names.
 */
#include "game/saves/stored_components.h"

#include <tuple>

#include "game/saves/save_types.h"

namespace rumpus::saves {

namespace {

// One stored member: its key and where it lives.
template <class Owner, class Member>
struct Field {
    // The stored key is independent of the C++ member name: renaming a member leaves the format
    // alone, while changing this text changes what is written and looked up.
    const char* key;
    Member Owner::*member;
};
// Clang 14 does not deduce aggregate template arguments by itself.
template <class Owner, class Member>
Field(const char*, Member Owner::*) -> Field<Owner, Member>;

// The stored shape of each type: what it is called in messages and its members in stored order.
template <class T>
struct Shape;

template <>
struct Shape<AccountSave> {
    // Handed to RequireObject as the type's name when the JSON value is checked.
    static constexpr const char* what = "An account";
    // List order is the order of the written members. An account of "gold" with amount 5 and spent
    // 2 is written as currency "gold", then amount 5.0, then spent 2.0.
    static constexpr auto fields =
        std::tuple{Field{"currency", &AccountSave::currency}, Field{"amount", &AccountSave::amount},
                   Field{"spent", &AccountSave::spent}};
};
template <>
struct Shape<WalletSave> {
    static constexpr const char* what = "Wallet";
    // The elements are AccountSave values, so converting this vector relies on the AccountSave
    // overloads further down.
    static constexpr auto fields = std::tuple{Field{"accounts", &WalletSave::accounts}};
};
template <>
struct Shape<LevelSave> {
    static constexpr const char* what = "LevelSave";
    static constexpr auto fields = std::tuple{Field{"Level", &LevelSave::level}};
};
template <>
struct Shape<VipData> {
    static constexpr const char* what = "A VIP entry";
    static constexpr auto fields =
        std::tuple{Field{"ItemId", &VipData::itemId}, Field{"TotalDuration", &VipData::totalDuration},
                   Field{"LeftDuration", &VipData::leftDuration}};
};
template <>
struct Shape<VipSave> {
    static constexpr const char* what = "Vips";
    static constexpr auto fields = std::tuple{Field{"VipsData", &VipSave::vipsData}};
};
// Written once for both part components. The member pointers belong to the base
// CustomPartSaveData<Part>, and applying them to a HandSaveData or LegSaveData works because each
// derives from its own instantiation of that base.
template <class Part>
struct PartShape {
    static constexpr const char* what = "A part save";
    static constexpr auto fields =
        std::tuple{Field{"CurrentPartItemId", &CustomPartSaveData<Part>::currentPartItemId},
                   Field{"UnlockedPartItems", &CustomPartSaveData<Part>::unlockedPartItems}};
};
template <>
struct Shape<HandSaveData> : PartShape<HandSaveData> {};
template <>
struct Shape<LegSaveData> : PartShape<LegSaveData> {};
template <>
struct Shape<WeaponPartSaveData> {
    static constexpr const char* what = "Weapons";
    // The first member is a map with text keys, so it is stored as a JSON object rather than an
    // array. std::map iterates in sorted order, which puts "Pistol" before "Uzi" whatever the
    // order of insertion.
    static constexpr auto fields =
        std::tuple{Field{"CurrentPartItemIds", &WeaponPartSaveData::currentPartItemIds},
                   Field{"UnlockedPartItems", &WeaponPartSaveData::unlockedPartItems}};
};
template <>
struct Shape<RewardSaveData> {
    static constexpr const char* what = "A reward";
    static constexpr auto fields =
        std::tuple{Field{"Id", &RewardSaveData::id}, Field{"IsTaken", &RewardSaveData::isTaken},
                   Field{"IsWatched", &RewardSaveData::isWatched}};
};
template <>
struct Shape<RewardsSaveData> {
    static constexpr const char* what = "Rewards";
    static constexpr auto fields = std::tuple{Field{"Rewards", &RewardsSaveData::rewards}};
};
template <>
struct Shape<AdDisableSaveData> {
    static constexpr const char* what = "Ads";
    static constexpr auto fields = std::tuple{Field{"ShouldDisable", &AdDisableSaveData::shouldDisable}};
};
template <>
struct Shape<WatchedAdInfo> {
    static constexpr const char* what = "A watched-ad record";
    static constexpr auto fields = std::tuple{Field{"Placement", &WatchedAdInfo::placement},
                                              Field{"WatchEndTimestamp", &WatchedAdInfo::watchEndTimestamp},
                                              Field{"WatchResult", &WatchedAdInfo::watchResult}};
};
template <>
struct Shape<AdvertiserSaveData> {
    static constexpr const char* what = "AdvertiserSaveData";
    static constexpr auto fields = std::tuple{Field{"WatchedAdsInfo", &AdvertiserSaveData::watchedAdsInfo}};
};
template <>
struct Shape<InterstitialItemSaveData> {
    static constexpr const char* what = "An interstitial record";
    static constexpr auto fields = std::tuple{Field{"ShowTime", &InterstitialItemSaveData::showTime}};
};
template <>
struct Shape<InterstitialSaveData> {
    static constexpr const char* what = "Interstitial";
    // PlacementForItems nests three levels: an object keyed by text, an array under each key, and
    // in that array objects holding one ShowTime each.
    static constexpr auto fields =
        std::tuple{Field{"IsInterstitialDisable", &InterstitialSaveData::isInterstitialDisable},
                   Field{"PlacementForItems", &InterstitialSaveData::placementForItems}};
};

// Expands the field list of T into one append per member. The comma fold runs left to right, so
// the output follows the list order exactly.
template <class T>
void Write(Json& j, const T& v) {
    // Makes j an empty object first, because get_ref below needs the value to hold an object
    // already; whatever j held before is dropped.
    j = Json::object();
    // Straight into the member list: a shape's keys are distinct, so no key needs looking up.
    auto& members = j.get_ref<Json::object_t&>();
    // The count is known at compile time, three for an account, so the appends below need no
    // regrowth. They also skip any duplicate check, so a key listed twice in a shape would be
    // written twice.
    members.reserve(std::tuple_size_v<std::remove_const_t<decltype(Shape<T>::fields)>>);
    std::apply([&](const auto&... f) { (members.emplace_back(f.key, Json(v.*(f.member))), ...); },
               Shape<T>::fields);
}

// Mirrors Write over the same list, so a member added to a Shape is both written and read. Values
// go straight into v in list order: if one member throws, those before it have already been
// replaced.
template <class T>
void Read(const Json& j, T& v) {
    // Checked before any member is touched, so a value rejected here leaves v as it was.
    RequireObject(j, Shape<T>::what);
    std::apply([&](const auto&... f) { (ReadMember(j, f.key, v.*(f.member)), ...); }, Shape<T>::fields);
}

}  // namespace

// These overloads must stay in the namespace of the structs, since the JSON library finds them by
// argument-dependent lookup. Write and Read are local to this source, so a new stored type needs
// its Shape, its pair here and the declarations in the header.
void to_json(Json& j, const AccountSave& v) { Write(j, v); }
void from_json(const Json& j, AccountSave& v) { Read(j, v); }
void to_json(Json& j, const WalletSave& v) { Write(j, v); }
void from_json(const Json& j, WalletSave& v) { Read(j, v); }
void to_json(Json& j, const LevelSave& v) { Write(j, v); }
void from_json(const Json& j, LevelSave& v) { Read(j, v); }
void to_json(Json& j, const VipData& v) { Write(j, v); }
void from_json(const Json& j, VipData& v) { Read(j, v); }
void to_json(Json& j, const VipSave& v) { Write(j, v); }
void from_json(const Json& j, VipSave& v) { Read(j, v); }
void to_json(Json& j, const HandSaveData& v) { Write(j, v); }
void from_json(const Json& j, HandSaveData& v) { Read(j, v); }
void to_json(Json& j, const LegSaveData& v) { Write(j, v); }
void from_json(const Json& j, LegSaveData& v) { Read(j, v); }
void to_json(Json& j, const WeaponPartSaveData& v) { Write(j, v); }
void from_json(const Json& j, WeaponPartSaveData& v) { Read(j, v); }
void to_json(Json& j, const RewardSaveData& v) { Write(j, v); }
void from_json(const Json& j, RewardSaveData& v) { Read(j, v); }
void to_json(Json& j, const RewardsSaveData& v) { Write(j, v); }
void from_json(const Json& j, RewardsSaveData& v) { Read(j, v); }
void to_json(Json& j, const AdDisableSaveData& v) { Write(j, v); }
void from_json(const Json& j, AdDisableSaveData& v) { Read(j, v); }
void to_json(Json& j, const WatchedAdInfo& v) { Write(j, v); }
void from_json(const Json& j, WatchedAdInfo& v) { Read(j, v); }
void to_json(Json& j, const AdvertiserSaveData& v) { Write(j, v); }
void from_json(const Json& j, AdvertiserSaveData& v) { Read(j, v); }
void to_json(Json& j, const InterstitialItemSaveData& v) { Write(j, v); }
void from_json(const Json& j, InterstitialItemSaveData& v) { Read(j, v); }
void to_json(Json& j, const InterstitialSaveData& v) { Write(j, v); }
void from_json(const Json& j, InterstitialSaveData& v) { Read(j, v); }

// Only whole components are registered. AccountSave, VipData, RewardSaveData, WatchedAdInfo and
// InterstitialItemSaveData are absent because they are stored inside a component's member. The
// names here are separate from the `what` texts, which serve messages only.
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
