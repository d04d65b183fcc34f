#pragma once
#include <memory>

#include "game/wiring/flow/splash.h"
#include "ioc/command.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

class InitSplashCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { splash_ = r.Get<ISplash>(); }
    void Execute() override { splash_->Init(); }

  private:
    std::shared_ptr<ISplash> splash_;
};

// The last command of the start sequence: holds it until the splash is gone.
class RemoveSplashCommand : public ioc::Command {
  public:
    static constexpr double kDuration = 0.9;
    void Inject(ioc::Resolver& r) override { splash_ = r.Get<ISplash>(); }
    void Execute() override {
        Retain();
        splash_->Remove([this] { Release(); }, kDuration);
    }

  private:
    std::shared_ptr<ISplash> splash_;
};

}  // namespace rumpus::wiring
