#pragma once
// Commands that switch scenes inside a command sequence.
#include <memory>
#include <string>

#include "engine/async/routine.h"
#include "engine/core/scene_manager.h"
#include "game/core/framework/coroutine_provider.h"
#include "ioc/command.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

// Unloads every open scene but "Loader" and "Splash", loads Scene added to the open ones and
// makes it active; holds the sequence until then when BlockExecution.
class SwitchSceneCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override {
        coroutines_ = r.Get<core::ICoroutineProvider>();
        scenes_ = r.Get<engine::SceneManager>();
    }
    void Execute() override;

  protected:
    virtual std::string Scene() const = 0;
    virtual bool BlockExecution() const { return true; }
    std::shared_ptr<core::ICoroutineProvider> coroutines_;

  private:
    // Static: a non-blocking command may be gone while its switch still runs.
    static engine::Routine Switch(std::shared_ptr<engine::SceneManager> scenes, std::string scene,
                                  ioc::Command* toRelease);
    std::shared_ptr<engine::SceneManager> scenes_;
};

class SwitchToGameCommand : public SwitchSceneCommand {
  protected:
    std::string Scene() const override;
};

// Starts loading "Game" and lets the sequence go on at once.
class StartGameSceneLoadingCommand : public SwitchSceneCommand {
  protected:
    std::string Scene() const override;
    bool BlockExecution() const override { return false; }
};

class UnloadGameSceneCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override {
        coroutines_ = r.Get<core::ICoroutineProvider>();
        scenes_ = r.Get<engine::SceneManager>();
    }
    void Execute() override;

  private:
    engine::Routine Unload();
    std::shared_ptr<core::ICoroutineProvider> coroutines_;
    std::shared_ptr<engine::SceneManager> scenes_;
};

// Holds its sequence for exactly one frame.
class WaitFrameCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { coroutines_ = r.Get<core::ICoroutineProvider>(); }
    void Execute() override;

  private:
    engine::Routine WaitAndRelease();
    std::shared_ptr<core::ICoroutineProvider> coroutines_;
};

// Dispatches its signal (no arguments) and ends: lets a sequence continue into another signal's.
template <typename T>
class SignalWrapper : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { signal_ = r.Get<T>(); }
    void Execute() override { signal_->Dispatch(); }

  private:
    std::shared_ptr<T> signal_;
};

}  // namespace rumpus::wiring
