/*
 * Keeps the player's owned legs and the one worn, and answers template and shop model lookups from
 * the settings. Inject must run before PostConstruct, which uses the settings and the unlock
 * signal. An unlock signal adds the id and equips it through SwitchCustomPart, which announces the
 * change. Serialize and Deserialize carry the owned list and the current id; override_ stays out
 * of the save.
 */
#include "game/meta/shop/leg_item_provider.h"

#include <algorithm>

#include "engine/log/log.h"

namespace rumpus::meta {

void LegItemProvider::Inject(ioc::Resolver& r) {
    SaveableComponent::Inject(r);
    settings_ = r.Get<LegSettings>();
    unlockSignal_ = r.Get<LegItemUnlocked>();
    // IsBound is asked first, as the override is optional.
    if (r.IsBound<LegOverride>()) override_ = r.Get<LegOverride>()->id;
}

void LegItemProvider::PostConstruct() {
    SaveableComponent::PostConstruct();
    unlockConnection_ = unlockSignal_->AddListener([this](std::string id) { Unlock(id); });
    // An unknown override is dropped here because GetCustomPartPrefab throws for an id without an
    // item.
    if (!override_.empty() && !settings_->GetItemFor(override_)) {
        engine::Log::Error("<color=red>No leg item has the id</color> '{}': the player's own leg is worn",
                           override_);
        override_.clear();
    }
}

std::string LegItemProvider::GetCustomPartPrefab(const std::string& id) const {
    const auto* item = settings_->GetItemFor(id);
    if (!item) throw UnknownItemError("No leg item has the id " + id);
    return item->prefab;
}

std::string LegItemProvider::GetCustomPartShopModel(const std::string& id) const {
    const auto* item = settings_->GetItemFor(id);
    return item ? item->shopModel : std::string();
}

bool LegItemProvider::IsCustomPartItemUnlocked(const std::string& id) const {
    return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

void LegItemProvider::SwitchCustomPart(const std::string& id) {
    if (!IsCustomPartItemUnlocked(id)) {
        engine::Log::Warning("Try to change hit to unlocked one: " + id);
        return;
    }
    currentPartItemId_ = id;
    // Cleared before the dispatch, so the override has already ended when listeners run.
    override_.clear();
    ItemChanged.Dispatch(CurrentPartItemId());
}

void LegItemProvider::Unlock(const std::string& id) {
    // A repeated unlock adds no duplicate but still equips the item; the push must come first,
    // since SwitchCustomPart refuses an id not owned.
    if (!IsCustomPartItemUnlocked(id)) unlocked_.push_back(id);
    SwitchCustomPart(id);
}

LegSaveData LegItemProvider::PrepareInitialSave() {
    LegSaveData save;
    save.currentPartItemId = kDefaultPartId;
    save.unlockedPartItems = {kDefaultPartId};
    return save;
}

LegSaveData LegItemProvider::Serialize() {
    LegSaveData save;
    save.currentPartItemId = currentPartItemId_;
    save.unlockedPartItems = unlocked_;
    return save;
}

void LegItemProvider::Deserialize(const LegSaveData& save, saves::UtcTime) {
    currentPartItemId_ = save.currentPartItemId;
    unlocked_.insert(unlocked_.end(), save.unlockedPartItems.begin(), save.unlockedPartItems.end());
    // A stored id missing from the settings falls back to "default", which joins the owned list if
    // absent so that the worn leg is an owned one.
    if (!settings_->GetItemFor(currentPartItemId_)) {
        engine::Log::Error("<color=red>Unknown stored leg</color> '{}': the default leg is worn instead",
                           currentPartItemId_);
        currentPartItemId_ = kDefaultPartId;
        if (!IsCustomPartItemUnlocked(kDefaultPartId)) unlocked_.push_back(kDefaultPartId);
    }
}

void LegItemProvider::Reset() {
    currentPartItemId_ = kDefaultPartId;
    unlocked_ = {kDefaultPartId};
}

}  // namespace rumpus::meta
