#pragma once
// "Meta.Shop": the shop's stored parts: hands, legs and weapon parts; it binds nothing.
#include "game/core/framework/module_installer.h"
#include "game/saves/i_stored_types_owner.h"

namespace rumpus::meta {

class ShopInstaller : public core::TypesOnlyModule, public saves::IStoredTypesOwner {
  public:
    std::string Name() const override { return "Meta.Shop"; }
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
};

}  // namespace rumpus::meta
