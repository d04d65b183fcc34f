#pragma once
// Which legs the player owns and which one is on: kept in the "Legs" save component, equipped
// at once when unlocked, and handed to the character as a template path. No VIP outfit lends a
// leg yet, so the current leg is always the player's own.
#include <memory>
#include <string>
#include <vector>

#include "game/meta/shop/i_leg_item_provider.h"
#include "game/meta/shop/leg_settings.h"
#include "game/meta/shop/part_saves.h"
#include "game/saves/saveable.h"
#include "ioc/connection.h"

namespace rumpus::meta {

// The leg the command line asked the run to wear (a development look at one leg): worn from the
// start, whether owned or not, never saved, and given up when the player picks another.
struct LegOverride {
    std::string id;
};

class LegItemProvider : public ILegItemProvider, public saves::SaveableComponent<LegSaveData> {
  public:
    void Inject(ioc::Resolver& r) override;
    void PostConstruct() override;

    std::string CurrentPartItemId() const override { return Worn().empty() ? currentPartItemId_ : Worn(); }
    std::string CurrentNotVipPartItemId() const override { return CurrentPartItemId(); }
    std::string GetCustomPartPrefab(const std::string& id) const override;
    std::string GetCustomPartShopModel(const std::string& id) const override;
    void SwitchCustomPart(const std::string& id) override;
    const std::vector<std::string>& UnlockedCustomPartItems() const override { return unlocked_; }
    bool IsCustomPartItemUnlocked(const std::string& id) const override;

    LegSaveData Serialize() override;
    // A stored leg id that no leg item has (a leg dropped from the game) is an error line, and
    // the character wears the default leg instead of failing to build one.
    void Deserialize(const LegSaveData& save, saves::UtcTime lastSaveTime) override;
    // Debug: back to the default leg only.
    void Reset();

  protected:
    LegSaveData PrepareInitialSave() override;

  private:
    void Unlock(const std::string& id);
    const std::string& Worn() const { return override_; }

    std::shared_ptr<LegSettings> settings_;
    std::shared_ptr<LegItemUnlocked> unlockSignal_;
    ioc::ScopedConnection unlockConnection_;
    std::string currentPartItemId_ = kDefaultPartId;
    std::string override_;
    std::vector<std::string> unlocked_;
};

}  // namespace rumpus::meta
