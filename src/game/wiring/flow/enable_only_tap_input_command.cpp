#include "game/wiring/flow/enable_only_tap_input_command.h"

namespace rumpus::wiring {

void FirstTapRelay::Inject(ioc::Resolver& r) {
    taps_ = r.Get<input::IPlayerTaps>();
    switchingToGame_ = r.Get<levels::SwitchingToGame>();
}

void FirstTapRelay::Arm() {
    // Replaces a listener still waiting from an earlier arming.
    firstTap_ = taps_->OnFirstTap().AddOnce([signal = switchingToGame_](glm::vec2) { signal->Dispatch(); });
    taps_->SetMode(input::InputMode::TapOnly);
}

}  // namespace rumpus::wiring
