#pragma once
// The last step of going home: taps on, and the next one starts the level. Does not hold its
// sequence. The tap-only mode lives in the shared player taps, so it is set there as well when
// the player's input is not (or no longer) in the scene: a level area being replaced has
// destroyed the old input before the new one has started.
#include <memory>

#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/movement/player_input.h"
#include "game/input/input_provider.h"
#include "game/input/player_taps.h"
#include "ioc/command.h"

namespace rumpus::gameplay::character {

class EnableOnlyTapInputCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override {
        inputProvider_ = r.Get<input::IInputProvider>();
        taps_ = r.Get<input::IPlayerTaps>();
        if (r.IsBound<core::ViewBinding<PlayerInput>>())
            playerInput_ = r.Get<core::ViewBinding<PlayerInput>>()->view;
    }
    void Execute() override {
        inputProvider_->Enable();
        if (auto* input = playerInput_.Get())
            input->EnableOnlyTap();
        else
            taps_->SetMode(input::InputMode::TapOnly);
    }

  private:
    std::shared_ptr<input::IInputProvider> inputProvider_;
    std::shared_ptr<input::IPlayerTaps> taps_;
    engine::Ref<PlayerInput> playerInput_;
};

}  // namespace rumpus::gameplay::character
