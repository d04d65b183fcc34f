#pragma once
// The game module's start step: the services that listen to signals from module start exist,
// and the game's currency is registered (currency names resolve only after this).
#include <memory>

#include "game/core/framework/module_installer.h"

namespace rumpus::meta {
class IHandItemProvider;
class ILegItemProvider;
class IWeaponItemProvider;
class IPlayerStatistic;
class MoneyFactory;
}  // namespace rumpus::meta

namespace rumpus::input {
class IDebugHotKeys;
}
namespace rumpus::gameplay::world {
class IDebugKill;
}
namespace rumpus::gameplay::hands {
class IFireControl;
}

namespace rumpus::wiring {

class RumpusInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override;
    void Prepare() override;

  private:
    std::shared_ptr<meta::IPlayerStatistic> statistic_;
    std::shared_ptr<meta::MoneyFactory> money_;
    // Saveables: they must exist before the save is applied.
    std::shared_ptr<meta::ILegItemProvider> legItems_;
    std::shared_ptr<input::IDebugHotKeys> hotKeys_;
    std::shared_ptr<gameplay::world::IDebugKill> kill_;
    std::shared_ptr<meta::IHandItemProvider> handItems_;
    std::shared_ptr<meta::IWeaponItemProvider> weaponItems_;
    // Its fire key and debug keys are there from the start.
    std::shared_ptr<gameplay::hands::IFireControl> fireControl_;
};

}  // namespace rumpus::wiring
