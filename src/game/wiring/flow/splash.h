#pragma once
// The splash shown while the application starts.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "ioc/injectable.h"

namespace rumpus::wiring {

using Callback = std::function<void()>;

class ISplash {
  public:
    virtual ~ISplash() = default;
    virtual void Init() = 0;
    virtual void Show(Callback onComplete, double duration) = 0;
    virtual void Remove(Callback onComplete, double duration) = 0;
};

class SplashView : public engine::Component {
  public:
    virtual void Init() = 0;
    virtual void Show(Callback onComplete, double duration) = 0;
    virtual void Remove(Callback onComplete, double duration) = 0;
};

// Shows by activating its object and hides by deactivating it; ignores the duration.
class SimpleSplash : public SplashView {
  public:
    void Init() override {}
    void Show(Callback onComplete, double duration) override;
    void Remove(Callback onComplete, double duration) override;
};

class Splash : public ISplash, public ioc::Injectable {
  public:
    // Finds the first splash view among the open scenes.
    void Init() override;
    // Without a view (none was open) both complete at once, after an error in the log.
    void Show(Callback onComplete, double duration) override;
    void Remove(Callback onComplete, double duration) override;
    void Show(double duration) {
        Show([] {}, duration);
    }
    void Remove(double duration) {
        Remove([] {}, duration);
    }

  private:
    SplashView* ViewOrComplete(const Callback& onComplete, const char* what);
    engine::Ref<SplashView> view_;
};

}  // namespace rumpus::wiring
