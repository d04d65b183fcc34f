#pragma once
// The weapon skins the player owns, and the one worn for each kind of hands gun (the Any slot
// holds the skin obtained last).
#include <string>
#include <vector>

#include "game/gameplay/character/hands/i_character_hands.h"
#include "ioc/signal.h"

namespace rumpus::meta {

class IWeaponItemProvider {
  public:
    using HandsType = gameplay::hands::HandsType;
    virtual ~IWeaponItemProvider() = default;
    // The skin worn for type; UnknownItemError for a slot without one.
    virtual std::string CurrentPartItemId(HandsType type) const = 0;
    // The skin's template and shop model; UnknownItemError for an unknown id.
    virtual std::string GetCustomPartPrefab(const std::string& id) const = 0;
    virtual std::string GetCustomPartShopModel(const std::string& id) const = 0;
    // The kind of hands gun the skin belongs to; UnknownItemError for an unknown id.
    virtual HandsType GetType(const std::string& id) const = 0;
    // Wears an owned skin in the slot; one not owned is a warning and no change.
    virtual void SwitchCustomPart(HandsType type, const std::string& id) = 0;
    virtual const std::vector<std::string>& UnlockedCustomPartItems() const = 0;
    virtual bool IsCustomPartItemUnlocked(const std::string& id) const = 0;
    ioc::Signal<HandsType, std::string> ItemChanged;
};

}  // namespace rumpus::meta
