#pragma once
// The weapon skins the player owns and the one worn per kind of hands gun ("Weapons" save
// component). An unlocked skin is worn at once in its kind's slot and in Any. A stored slot whose
// skin no item has, or a kind with no slot, is an error line and that kind's default skin.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/shop/i_item_signals.h"
#include "game/meta/shop/i_weapon_item_provider.h"
#include "game/meta/shop/part_saves.h"
#include "game/meta/shop/weapon_skin_settings.h"
#include "game/saves/saveable.h"
#include "ioc/connection.h"

namespace rumpus::meta {

class WeaponItemProvider : public IWeaponItemProvider, public saves::SaveableComponent<WeaponPartSaveData> {
  public:
    // The first-start skin of each kind (Any wears the pistol's).
    static std::string DefaultSkin(HandsType type);

    void Inject(ioc::Resolver& r) override;
    void PostConstruct() override;

    std::string CurrentPartItemId(HandsType type) const override;
    std::string GetCustomPartPrefab(const std::string& id) const override;
    std::string GetCustomPartShopModel(const std::string& id) const override;
    HandsType GetType(const std::string& id) const override;
    void SwitchCustomPart(HandsType type, const std::string& id) override;
    const std::vector<std::string>& UnlockedCustomPartItems() const override { return unlocked_; }
    bool IsCustomPartItemUnlocked(const std::string& id) const override;

    WeaponPartSaveData Serialize() override;
    void Deserialize(const WeaponPartSaveData& save, saves::UtcTime lastSaveTime) override;
    // Debug: the three default skins only.
    void Reset();

  protected:
    WeaponPartSaveData PrepareInitialSave() override;

  private:
    const WeaponSkinItem& Require(const std::string& id) const;
    void Unlock(const std::string& id);

    std::shared_ptr<WeaponSkinSettings> settings_;
    std::shared_ptr<WeaponItemUnlocked> unlockSignal_;
    ioc::ScopedConnection unlockConnection_;
    std::map<HandsType, std::string> current_;
    std::vector<std::string> unlocked_;
};

}  // namespace rumpus::meta
