#pragma once
// The owned and worn items of one kind of part (legs, hand skins): kept in their save component,
// equipped at once when unlocked, handed out as template paths. A stored id that no item has (an
// item dropped from the game) is an error line, and the default item is worn instead of failing
// to build one. No VIP outfit lends a part yet, so the current item is always the player's own.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "game/saves/saveable.h"
#include "ioc/connection.h"
#include "ioc/resolver.h"

namespace rumpus::meta {

// Settings: GetItemFor(id) → an item with prefab and shopModel, or null. Kind names the part in logs.
template <class Interface, class SaveData, class Settings, class UnlockSignal, const char* Kind>
class PartItemProvider : public Interface, public saves::SaveableComponent<SaveData> {
  public:
    void Inject(ioc::Resolver& r) override {
        saves::SaveableComponent<SaveData>::Inject(r);
        settings_ = r.template Get<Settings>();
        unlockSignal_ = r.template Get<UnlockSignal>();
    }
    void PostConstruct() override {
        saves::SaveableComponent<SaveData>::PostConstruct();
        unlockConnection_ = unlockSignal_->AddListener([this](std::string id) { Unlock(id); });
        if (!worn_.empty() && !settings_->GetItemFor(worn_)) {
            engine::Log::Error("<color=red>No {} item has the id</color> '{}': the player's own {} is worn",
                               Kind, worn_, Kind);
            worn_.clear();
        }
    }

    std::string CurrentPartItemId() const override { return worn_.empty() ? currentPartItemId_ : worn_; }
    std::string CurrentNotVipPartItemId() const override { return CurrentPartItemId(); }
    std::string GetCustomPartPrefab(const std::string& id) const override {
        const auto* item = settings_->GetItemFor(id);
        if (!item) throw UnknownItemError(std::string("No ") + Kind + " item has the id " + id);
        return item->prefab;
    }
    std::string GetCustomPartShopModel(const std::string& id) const override {
        const auto* item = settings_->GetItemFor(id);
        return item ? item->shopModel : std::string();
    }
    void SwitchCustomPart(const std::string& id) override {
        if (!IsCustomPartItemUnlocked(id)) {
            engine::Log::Warning("Try to change hit to unlocked one: " + id);
            return;
        }
        currentPartItemId_ = id;
        worn_.clear();
        this->ItemChanged.Dispatch(CurrentPartItemId());
    }
    const std::vector<std::string>& UnlockedCustomPartItems() const override { return unlocked_; }
    bool IsCustomPartItemUnlocked(const std::string& id) const override {
        return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
    }

    SaveData Serialize() override {
        SaveData save;
        save.currentPartItemId = currentPartItemId_;
        save.unlockedPartItems = unlocked_;
        return save;
    }
    void Deserialize(const SaveData& save, saves::UtcTime) override {
        currentPartItemId_ = save.currentPartItemId;
        unlocked_.insert(unlocked_.end(), save.unlockedPartItems.begin(), save.unlockedPartItems.end());
        if (!settings_->GetItemFor(currentPartItemId_)) {
            engine::Log::Error("<color=red>Unknown stored {}</color> '{}': the default {} is worn instead",
                               Kind, currentPartItemId_, Kind);
            currentPartItemId_ = kDefaultPartId;
            if (!IsCustomPartItemUnlocked(kDefaultPartId)) unlocked_.push_back(kDefaultPartId);
        }
    }
    // Debug: back to the default item only.
    void Reset() {
        currentPartItemId_ = kDefaultPartId;
        unlocked_ = {kDefaultPartId};
    }

  protected:
    // An item worn for this run only (a development look at one item): worn whether owned or not,
    // never saved, and given up when the player picks another. Checked once the settings are in.
    void WearForTheRun(std::string id) { worn_ = std::move(id); }

    SaveData PrepareInitialSave() override {
        SaveData save;
        save.currentPartItemId = kDefaultPartId;
        save.unlockedPartItems = {kDefaultPartId};
        return save;
    }

  private:
    void Unlock(const std::string& id) {
        if (!IsCustomPartItemUnlocked(id)) unlocked_.push_back(id);
        SwitchCustomPart(id);
    }

    std::shared_ptr<Settings> settings_;
    std::shared_ptr<UnlockSignal> unlockSignal_;
    ioc::ScopedConnection unlockConnection_;
    std::string currentPartItemId_ = kDefaultPartId;
    std::string worn_;
    std::vector<std::string> unlocked_;
};

}  // namespace rumpus::meta
