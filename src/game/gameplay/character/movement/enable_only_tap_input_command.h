#pragma once
// The last step of going home: taps on, and the next one starts the level. Does not hold its
// sequence. A game scene without the player's input (no level placed) only gets its taps on.
#include <memory>

#include "engine/log/log.h"
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/movement/player_input.h"
#include "game/input/input_provider.h"
#include "ioc/command.h"

namespace rumpus::gameplay::character {

class EnableOnlyTapInputCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override {
        InputProvider = r.Get<input::IInputProvider>();
        PlayerInput_ = core::LazyInject<PlayerInput>(r);
        resolver_ = &r;
    }
    void Execute() override {
        InputProvider->Enable();
        if (!resolver_->IsBound<core::ViewBinding<PlayerInput>>()) {
            engine::Log::Warning("EnableOnlyTapInputCommand: no player input in the scene");
            return;
        }
        PlayerInput_.Value().EnableOnlyTap();
    }

    std::shared_ptr<input::IInputProvider> InputProvider;
    core::LazyInject<PlayerInput> PlayerInput_;

  private:
    ioc::Resolver* resolver_ = nullptr;
};

}  // namespace rumpus::gameplay::character
