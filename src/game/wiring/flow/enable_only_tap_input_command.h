#pragma once
// Until the player's character takes the first tap of a level, this stand-in does its part of
// the home sequence: the input waits in tap-only mode and the first tap switches to play.
#include <memory>

#include "game/input/player_taps.h"
#include "game/levels/level_signals.h"
#include "ioc/command.h"
#include "ioc/connection.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

// Turns the first tap into SwitchingToGame. One relay for the whole run, so a home sequence that
// runs twice before the tap still switches to play once.
class FirstTapRelay : public ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    // Puts the taps in tap-only mode and waits for the first.
    void Arm();

  private:
    std::shared_ptr<input::IPlayerTaps> taps_;
    std::shared_ptr<levels::SwitchingToGame> switchingToGame_;
    ioc::ScopedConnection firstTap_;
};

class EnableOnlyTapInputCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { relay_ = r.Get<FirstTapRelay>(); }
    void Execute() override { relay_->Arm(); }

  private:
    std::shared_ptr<FirstTapRelay> relay_;
};

}  // namespace rumpus::wiring
