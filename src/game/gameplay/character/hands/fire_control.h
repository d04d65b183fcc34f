#pragma once
// The gun before the HUD has a fire button: while the fire key (G) is held the character fires
// every frame, as the fire button will; the debug keys H and J put a pistol or an ammunition box
// where the character stands, to be picked up like any other. The autoplayer fires through
// IFireControl.
#include <memory>

#include "game/core/framework/coroutine_provider.h"
#include "game/gameplay/character/hands/i_fire_control.h"
#include "ioc/injectable.h"

namespace rumpus::input {
class IDebugHotKeys;
}
namespace rumpus::gameplay::world {
class ILevelViewProvider;
}
namespace rumpus::gameplay::character {
class Character;
}

namespace rumpus::gameplay::hands {

class PickableSettings;

class FireControl : public IFireControl, public ioc::Injectable {
  public:
    static constexpr const char* kFireKey = "G";

    void Inject(ioc::Resolver& r) override;
    void PostConstruct() override;
    ~FireControl() override;

    bool CanFire() const override;
    void Fire() override;
    // Fires while the fire key is down.
    void Poll();

  private:
    character::Character* CurrentCharacter() const;
    void PutAtCharacter(bool ammo);

    std::shared_ptr<world::ILevelViewProvider> levels_;
    std::shared_ptr<input::IDebugHotKeys> hotKeys_;
    std::shared_ptr<core::ICoroutineProvider> scheduler_;
    std::shared_ptr<PickableSettings> pickables_;
    core::ActionHandle poll_;
};

}  // namespace rumpus::gameplay::hands
