/*
 * Maps the advertising save structs to and from JSON. Each StoredShape specialization pairs stored
 * keys with member pointers, and the converters below pass the value to WriteStored or ReadStored,
 * so a field is described once for both directions. The specializations come before the converters
 * because a template must be specialized before its first use.
 */
#include "game/ads/ad_saves.h"

#include "game/saves/stored_shape.h"

namespace rumpus::saves {

template <>
struct StoredShape<ads::AdDisableSaveData> {
    static constexpr const char* what = "Ads";
    // The quoted key is the saved format, the member pointer is only its C++ side. Renaming the
    // member leaves saves readable; changing the key would stop it from matching what older saves
    // hold.
    static constexpr auto fields =
        std::tuple{StoredField{"ShouldDisable", &ads::AdDisableSaveData::shouldDisable}};
};
template <>
struct StoredShape<ads::WatchedAdInfo> {
    using T = ads::WatchedAdInfo;
    static constexpr const char* what = "A watched-ad record";
    // WatchResult is kept as text, so the stored record does not depend on the enum's numeric
    // values.
    static constexpr auto fields = std::tuple{StoredField{"Placement", &T::placement},
                                              StoredField{"WatchEndTimestamp", &T::watchEndTimestamp},
                                              StoredField{"WatchResult", &T::watchResult}};
};
template <>
struct StoredShape<ads::AdvertiserSaveData> {
    static constexpr const char* what = "AdvertiserSaveData";
    // The list elements are WatchedAdInfo values, which have their own shape above.
    static constexpr auto fields =
        std::tuple{StoredField{"WatchedAdsInfo", &ads::AdvertiserSaveData::watchedAdsInfo}};
};
template <>
struct StoredShape<ads::InterstitialItemSaveData> {
    static constexpr const char* what = "An interstitial record";
    static constexpr auto fields =
        std::tuple{StoredField{"ShowTime", &ads::InterstitialItemSaveData::showTime}};
};
template <>
struct StoredShape<ads::InterstitialSaveData> {
    using T = ads::InterstitialSaveData;
    static constexpr const char* what = "Interstitial";
    // PlacementForItems maps a placement name to its list of interstitial records.
    static constexpr auto fields = std::tuple{StoredField{"IsInterstitialDisable", &T::isInterstitialDisable},
                                              StoredField{"PlacementForItems", &T::placementForItems}};
};

}  // namespace rumpus::saves

namespace rumpus::ads {

// The converters live in the structs' own namespace, where argument-dependent lookup finds them.
void to_json(saves::Json& j, const AdDisableSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, AdDisableSaveData& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const WatchedAdInfo& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, WatchedAdInfo& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const AdvertiserSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, AdvertiserSaveData& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const InterstitialItemSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, InterstitialItemSaveData& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const InterstitialSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, InterstitialSaveData& v) { saves::ReadStored(j, v); }

}  // namespace rumpus::ads
