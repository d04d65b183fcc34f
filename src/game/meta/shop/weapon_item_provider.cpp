/*
 * Keeps the owned weapon skins and the one worn in each slot, and moves both to and from the save.
 * An unlock signal reaches Unlock, which records the id as owned and then wears it through
 * SwitchCustomPart. The settings decide which ids exist, and worn ids are checked against them on
 * load. Inject must run before PostConstruct, which attaches a listener to the injected signal.
 */
#include "game/meta/shop/weapon_item_provider.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/log/log.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "ioc/resolver.h"

namespace rumpus::meta {

namespace {
using HandsType = gameplay::hands::HandsType;
// Deserialize and Reset leave each of these slots with a skin; current_ can also hold other kinds.
constexpr HandsType kSlots[] = {HandsType::Pistol, HandsType::Uzi, HandsType::Shotgun, HandsType::Any};
}  // namespace

std::string WeaponItemProvider::DefaultSkin(HandsType type) {
    switch (type) {
        case HandsType::Uzi:
            return "w_uzi_default";
        case HandsType::Shotgun:
            return "w_shotgun_default";
        // Takes in Pistol and Any, and also a kind that has no slot.
        default:
            return "w_pistol_default";
    }
}

void WeaponItemProvider::Inject(ioc::Resolver& r) {
    SaveableComponent::Inject(r);
    settings_ = r.Get<WeaponSkinSettings>();
    unlockSignal_ = r.Get<WeaponItemUnlocked>();
}

void WeaponItemProvider::PostConstruct() {
    SaveableComponent::PostConstruct();
    unlockConnection_ = unlockSignal_->AddListener([this](std::string id) { Unlock(id); });
}

// The reference points into the settings' own list, so don't keep it across a change of that data.
const WeaponSkinItem& WeaponItemProvider::Require(const std::string& id) const {
    const auto* item = settings_->GetItemFor(id);
    if (!item) throw UnknownItemError("No weapon skin item has the id " + id);
    return *item;
}

std::string WeaponItemProvider::CurrentPartItemId(HandsType type) const {
    auto it = current_.find(type);
    if (it == current_.end()) throw UnknownItemError("No weapon skin is worn for " + engine::EnumName(type));
    return it->second;
}

std::string WeaponItemProvider::GetCustomPartPrefab(const std::string& id) const {
    return Require(id).prefab;
}
std::string WeaponItemProvider::GetCustomPartShopModel(const std::string& id) const {
    return Require(id).shopModel;
}
WeaponItemProvider::HandsType WeaponItemProvider::GetType(const std::string& id) const {
    return Require(id).type;
}

bool WeaponItemProvider::IsCustomPartItemUnlocked(const std::string& id) const {
    return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

// The skin's own type is not compared with the slot, which is what lets a shotgun skin be worn in
// Any. An id that is not owned leaves the slot as it was and dispatches nothing.
void WeaponItemProvider::SwitchCustomPart(HandsType type, const std::string& id) {
    if (!IsCustomPartItemUnlocked(id)) {
        engine::Log::Warning("Try to change hit to unlocked one: " + id);
        return;
    }
    current_[type] = id;
    ItemChanged.Dispatch(type, id);
}

void WeaponItemProvider::Unlock(const std::string& id) {
    // An unlock comes from a signal: an id no skin has is a warning, never a throw into the sender.
    if (!settings_->GetItemFor(id)) {
        engine::Log::Warning("Unlocked weapon skin '{}' is unknown and is not given", id);
        return;
    }
    // Ownership comes first, since SwitchCustomPart refuses an id missing from unlocked_. A new
    // Uzi skin then fills Uzi and Any with one ItemChanged for each, while Pistol and Shotgun keep
    // theirs.
    unlocked_.push_back(id);
    SwitchCustomPart(GetType(id), id);
    SwitchCustomPart(HandsType::Any, id);
}

WeaponPartSaveData WeaponItemProvider::PrepareInitialSave() {
    WeaponPartSaveData save;
    for (HandsType slot : kSlots) save.currentPartItemIds[engine::EnumName(slot)] = DefaultSkin(slot);
    save.unlockedPartItems = {DefaultSkin(HandsType::Pistol), DefaultSkin(HandsType::Shotgun),
                              DefaultSkin(HandsType::Uzi)};
    return save;
}

WeaponPartSaveData WeaponItemProvider::Serialize() {
    WeaponPartSaveData save;
    // Slots are stored by name, which Deserialize parses back, so the enum's numeric values stay
    // out of the save.
    for (const auto& [type, id] : current_) save.currentPartItemIds[engine::EnumName(type)] = id;
    save.unlockedPartItems = unlocked_;
    return save;
}

void WeaponItemProvider::Deserialize(const WeaponPartSaveData& save, saves::UtcTime) {
    current_.clear();
    for (const auto& [name, id] : save.currentPartItemIds) {
        auto type = engine::ParseEnum<HandsType>(name);
        if (!type) {
            engine::Log::Error("<color=red>Unknown stored weapon slot</color> '{}' is dropped", name);
            continue;
        }
        current_[*type] = id;
    }
    // A save from before the Any slot wears the pistol's skin there.
    if (!current_.count(HandsType::Any) && current_.count(HandsType::Pistol))
        current_[HandsType::Any] = current_[HandsType::Pistol];
    unlocked_.insert(unlocked_.end(), save.unlockedPartItems.begin(), save.unlockedPartItems.end());
    // Each slot is repaired on its own. If only Pistol is stored, with a known skin, Any has
    // already copied it and passes, while Uzi and Shotgun get their defaults.
    for (HandsType slot : kSlots) {
        auto it = current_.find(slot);
        if (it != current_.end() && settings_->GetItemFor(it->second)) continue;
        engine::Log::Error(
            "<color=red>Unknown stored weapon skin</color> '{}' for {}: the default skin is worn instead",
            it == current_.end() ? std::string() : it->second, engine::EnumName(slot));
        current_[slot] = DefaultSkin(slot);
        // The default must be owned too, or SwitchCustomPart would refuse to put it back on after
        // a change.
        if (!IsCustomPartItemUnlocked(DefaultSkin(slot))) unlocked_.push_back(DefaultSkin(slot));
    }
}

// Writes the slots directly, without SwitchCustomPart, so no ItemChanged is dispatched.
void WeaponItemProvider::Reset() {
    unlocked_ = {DefaultSkin(HandsType::Pistol), DefaultSkin(HandsType::Uzi),
                 DefaultSkin(HandsType::Shotgun)};
    current_.clear();
    for (HandsType slot : kSlots) current_[slot] = DefaultSkin(slot);
}

}  // namespace rumpus::meta
