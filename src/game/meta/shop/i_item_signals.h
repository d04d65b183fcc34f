#pragma once
// The item signals: a purchase, and the unlocks that make the item providers add and equip an item.
// Each carries the item's text id. The three kind-specific unlocks all lead to ItemUnlocked.
#include <string>

#include "ioc/signal.h"

namespace rumpus::meta {

struct ItemBought : ioc::Signal<std::string> {};
struct LegItemUnlocked : ioc::Signal<std::string> {};
struct HandItemUnlocked : ioc::Signal<std::string> {};
struct WeaponItemUnlocked : ioc::Signal<std::string> {};
struct ItemUnlocked : ioc::Signal<std::string> {};
struct VipItemUnlocked : ioc::Signal<std::string> {};
struct ShopOpened : ioc::Signal<> {};
struct ShopClosed : ioc::Signal<> {};

}  // namespace rumpus::meta
