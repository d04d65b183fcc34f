#pragma once
// A scene component of the framework's view kind: injected through the root's context when
// it starts. Subclasses do their start work in ViewStarted(), which runs only once the view has
// been injected: at its start when the context has bound everything, else in the context's
// post-binding step. A view that starts while no context exists is never started.
#include "engine/core/component.h"
#include "ioc/injectable.h"

namespace rumpus::core {

// Whether views that start now are injected: some context is running for them to find.
bool HasViewContext();

class View : public engine::Component, public virtual ioc::Injectable {
  public:
    // Called by the container after Inject(): the view's start work runs from here.
    void PostConstruct() final;

  protected:
    void Start() final;
    void OnDestroy() override;
    virtual void ViewStarted() {}
    bool Injected() const { return injected_; }

  private:
    bool injected_ = false;
};

}  // namespace rumpus::core
