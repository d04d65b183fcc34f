/*
 * Sets the flag, announces it and asks for a save, and copies it to and from its stored shape.
 */
#include "game/ads/ad_disabler.h"

namespace rumpus::ads {

void AdDisabler::RemoveAds() {
    shouldDisable_ = true;
    // Raised after the flag is set, so a listener that asks ShouldDisableAds already gets true.
    AdsDisabled.Raise("AdDisabler.AdsDisabled");
    ScheduleSave();
}

AdDisableSaveData AdDisabler::Serialize() {
    AdDisableSaveData save;
    save.shouldDisable = shouldDisable_;
    return save;
}

void AdDisabler::Deserialize(const AdDisableSaveData& save, saves::UtcTime) {
    shouldDisable_ = save.shouldDisable;
}

}  // namespace rumpus::ads
