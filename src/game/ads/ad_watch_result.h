/*
 * Defines the outcomes an ad attempt can have, their text names, and the placement strings passed
 * along with requests, signals and history records. The EnumNames table links outcomes to text,
 * which the watch history writes to saves and parses back.
 */
#pragma once
// How an advertisement attempt ended, and the placements the game shows ads at.
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace rumpus::ads {

enum class AdWatchResult : int32_t {
    Watched = 0,
    Closed = 1,
    NotAvailable = 2,
    Disabled = 3,
    NotTimeForAd = 4,
    OnCooldown = 5,
};

namespace placements {
// Capping looks up history by exact placement text, so changing a string separates new attempts
// from those already recorded.
inline constexpr const char* LevelCompleted = "LevelCompleted";
inline constexpr const char* LevelFailed = "LevelFailed";
inline constexpr const char* Shop = "Shop";
inline constexpr const char* XCoins = "XCoins";
inline constexpr const char* Vip = "Vip";
inline constexpr const char* LegOffer = "leg_offer";
inline constexpr const char* HandOffer = "hand_offer";
inline constexpr const char* WeaponOffer = "weapon_offer";
// Used when a caller names none.
inline constexpr const char* GenericInterstitial = "GenericInt";
inline constexpr const char* GenericRewarded = "GenericRewarded";
inline constexpr const char* Banner = "default";
}  // namespace placements

}  // namespace rumpus::ads

template <>
struct engine::EnumNames<rumpus::ads::AdWatchResult> {
    using R = rumpus::ads::AdWatchResult;
    // These names end up in saves. A stored name no longer listed here is read back as
    // NotAvailable, with a warning.
    static constexpr std::pair<R, std::string_view> members[] = {
        {R::Watched, "Watched"},           {R::Closed, "Closed"},
        {R::NotAvailable, "NotAvailable"}, {R::Disabled, "Disabled"},
        {R::NotTimeForAd, "NotTimeForAd"}, {R::OnCooldown, "OnCooldown"}};
};
