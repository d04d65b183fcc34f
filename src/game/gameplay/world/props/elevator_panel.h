#pragma once
// The floor display of a lift: the player's level number, and the next one once the lift has
// ridden up. Field (JSON): "label" (object path of a WorldText).
#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/world_text.h"
#include "game/core/framework/view.h"
#include "game/levels/i_level_provider.h"

namespace rumpus::gameplay::world::props {

class ElevatorPanel : public core::View {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    // Shows the number after the current level's: the floor the ride arrives at.
    void Increase();
    engine::ui::WorldText* Label() const { return label_.Get(); }

  protected:
    void ViewStarted() override;

  private:
    void Show(int32_t number);

    std::shared_ptr<levels::ILevelProvider> levelProvider_;
    engine::Ref<engine::ui::WorldText> label_;
};

}  // namespace rumpus::gameplay::world::props
