#pragma once
// A volume before the end lift that takes the character's gun away: every entry empties the
// hands of the character of the current level, so no gun rides into the next one.
// Field (JSON): "source" (object path of a TriggerSource; this object's when absent).
#include <memory>

#include "engine/core/ref.h"
#include "game/core/framework/view.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/world/level/i_level_view_provider.h"

namespace rumpus::gameplay::world::props {

class WeaponDestroyTrigger : public core::View {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    void OnEnter();

    std::shared_ptr<ILevelViewProvider> levelView_;
    engine::Ref<core::TriggerSource> source_;
};

}  // namespace rumpus::gameplay::world::props
