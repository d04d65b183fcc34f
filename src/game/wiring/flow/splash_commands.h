#pragma once
#include <memory>

#include "game/wiring/flow/splash.h"
#include "ioc/command.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

class InitSplashCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { Splash = r.Get<ISplash>(); }
    void Execute() override { Splash->Init(); }

  private:
    std::shared_ptr<ISplash> Splash;
};

// The last command of the start sequence: holds it until the splash is gone.
class RemoveSplashCommand : public ioc::Command {
  public:
    static constexpr double kDuration = 0.9;
    void Inject(ioc::Resolver& r) override { Splash = r.Get<ISplash>(); }
    void Execute() override {
        Retain();
        Splash->Remove([this] { Release(); }, kDuration);
    }

  private:
    std::shared_ptr<ISplash> Splash;
};

}  // namespace rumpus::wiring
