#pragma once
// The stairs' hold on the camera focus, through the scene's focus scope: each step point is a
// point of interest of its own (a SimplePoi, added to the point when it has none), focused while
// the character walks to it. Without a scope in the scene the stairs climb with the camera as it is.
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/world/level/poi.h"
#include "game/gameplay/world/props/i_step_focus.h"
#include "ioc/injectable.h"
#include "ioc/injector.h"

namespace rumpus::gameplay::world {

class PoiScope;

class ScopeStepFocus : public props::IStepFocus, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    void Focus(engine::Transform& point) override;
    void Release(engine::Transform& point) override;
    float BlendSpeed() const override;
    void SetBlendSpeed(float speed) override;
    ioc::Signal<>& OnBlendEnd() override;

  private:
    PoiScope* Scope() const;

    mutable core::LazyInject<PoiScope> scope_;
    ioc::Injector* injector_ = nullptr;
    ioc::Signal<> noBlends_;
};

}  // namespace rumpus::gameplay::world
