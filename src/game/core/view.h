#pragma once
// A scene component of the framework's view kind: injected through the root's context when
// it starts. Subclasses do their start work in ViewStarted(), after injection.
#include "engine/core/component.h"
#include "ioc/injectable.h"

namespace rumpus::core {

class View : public engine::Component, public virtual ioc::Injectable {
protected:
    void Start() final;
    void OnDestroy() override;
    // Runs when the view has been injected (at once when no context exists yet: see the log).
    virtual void ViewStarted() {}
    bool Injected() const { return injected_; }

private:
    bool injected_ = false;
};

}  // namespace rumpus::core
