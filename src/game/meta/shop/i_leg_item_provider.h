#pragma once
// The legs and the hand skins the player owns and wears, as the character and the shop see them.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/meta/shop/i_item_signals.h"
#include "ioc/signal.h"

namespace rumpus::meta {

inline constexpr const char* kDefaultPartId = "default";

class UnknownItemError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One kind of part the player owns several of and wears one of.
class IPartItemProvider {
  public:
    virtual ~IPartItemProvider() = default;
    virtual std::string CurrentPartItemId() const = 0;
    virtual std::string CurrentNotVipPartItemId() const = 0;
    // The part's template of an id; throws UnknownItemError for an id no item of the kind has.
    virtual std::string GetCustomPartPrefab(const std::string& id) const = 0;
    // The shop model of an id, empty when there is none.
    virtual std::string GetCustomPartShopModel(const std::string& id) const = 0;
    // Equips an owned item; one not owned is a warning and no change.
    virtual void SwitchCustomPart(const std::string& id) = 0;
    virtual const std::vector<std::string>& UnlockedCustomPartItems() const = 0;
    virtual bool IsCustomPartItemUnlocked(const std::string& id) const = 0;
    // Raised with the current id whenever the equipped item changes.
    ioc::Signal<std::string> ItemChanged;
};

class ILegItemProvider : public IPartItemProvider {};
class IHandItemProvider : public IPartItemProvider {};

}  // namespace rumpus::meta
