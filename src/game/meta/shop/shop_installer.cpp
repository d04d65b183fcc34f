/*
 * Ties each shop save type to its storage key; a changed key no longer matches data stored under
 * the old one.
 */
#include "game/meta/shop/shop_installer.h"

#include "game/meta/shop/part_saves.h"
#include "game/saves/save_types.h"

namespace rumpus::meta {

void ShopInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    types.Register<HandSaveData>({"Hands"});
    types.Register<LegSaveData>({"Legs"});
    types.Register<WeaponPartSaveData>({"Weapons"});
}

}  // namespace rumpus::meta
