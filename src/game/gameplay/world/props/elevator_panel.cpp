/*
 * Writes a level number to the lift's label: the provider's current one when the view starts, and
 * one more after a ride. A panel without a label shows nothing.
 */
#include "game/gameplay/world/props/elevator_panel.h"

#include <string>

#include "game/core/helpers/object_fields.h"
#include "ioc/injector.h"

namespace rumpus::gameplay::world::props {

void ElevatorPanel::Inject(ioc::Resolver& r) { levelProvider_ = r.Get<levels::ILevelProvider>(); }

void ElevatorPanel::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    label_ = core::ReadObjectField<engine::ui::WorldText>(fields, "label", ctx, *this);
}

void ElevatorPanel::ViewStarted() { Show(levelProvider_->CurrentLevelNumber()); }

// Counts from the provider's number, not the shown one: with the provider at 4, two calls both
// show 5.
void ElevatorPanel::Increase() { Show(levelProvider_->CurrentLevelNumber() + 1); }

void ElevatorPanel::Show(int32_t number) {
    if (auto* label = label_.Get()) label->SetText(std::to_string(number));
}

}  // namespace rumpus::gameplay::world::props
