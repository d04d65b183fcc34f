#pragma once
// A volume before the end lift that takes the gun out of the character's hands, so no gun rides
// the lift into the next level. Field (JSON): "source" (object path of a TriggerSource; the one
// on its own object when absent).
#include <memory>

#include "engine/core/ref.h"
#include "game/core/framework/view.h"
#include "game/core/helpers/physics_relays.h"

namespace rumpus::gameplay::world {
class ILevelViewProvider;
}

namespace rumpus::gameplay::world::props {

class WeaponDestroyTrigger : public core::View {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    void RemoveHands();

    std::shared_ptr<ILevelViewProvider> levelView_;
    engine::Ref<core::TriggerSource> source_;
};

}  // namespace rumpus::gameplay::world::props
