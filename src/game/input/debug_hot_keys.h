#pragma once
// The keyboard hot-key service. Polled once per frame from the scheduler; an action that throws
// is logged and the other keys of the frame still run. The debug panel's "Hot keys" page lists
// the keys and runs an action with a click, for a device without a keyboard.
#include <memory>
#include <string>
#include <vector>

#include "game/core/framework/coroutine_provider.h"
#include "game/input/i_debug_hot_keys.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::input {

class DebugHotKeys : public IDebugHotKeys, public ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override { scheduler_ = r.Get<core::ICoroutineProvider>(); }
    void PostConstruct() override;
    ~DebugHotKeys() override;

    void Register(std::string key, std::string description, std::function<void()> action) override;
    // Runs the actions of the keys pressed this frame.
    void Poll();
    void Draw();

  private:
    struct HotKey {
        std::string key;
        std::string description;
        std::function<void()> action;
    };
    void Run(const HotKey& hotKey);

    std::shared_ptr<core::ICoroutineProvider> scheduler_;
    core::ActionHandle poll_;
    std::vector<HotKey> keys_;
};

}  // namespace rumpus::input
