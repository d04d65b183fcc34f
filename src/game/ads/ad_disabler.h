/*
 * Callers query and listen through the interface, while the saveable class holds the single flag.
 * RemoveAds only ever sets it; a loaded save replaces it with the stored value.
 */
#pragma once
// The persistent switch that turns advertisements off.
#include "engine/core/event.h"
#include "game/ads/ad_saves.h"
#include "game/saves/saveable.h"

namespace rumpus::ads {

class IAdDisabler {
  public:
    virtual ~IAdDisabler() = default;
    engine::Event<> AdsDisabled;
    virtual bool ShouldDisableAds() const = 0;
    virtual void RemoveAds() = 0;
};

class AdDisabler : public IAdDisabler, public saves::SaveableComponent<AdDisableSaveData> {
  public:
    bool ShouldDisableAds() const override { return shouldDisable_; }
    void RemoveAds() override;
    AdDisableSaveData Serialize() override;
    void Deserialize(const AdDisableSaveData& save, saves::UtcTime lastSaveTime) override;

  private:
    // Ads stay on until RemoveAds runs or a save with the flag set is loaded.
    bool shouldDisable_ = false;
};

}  // namespace rumpus::ads
