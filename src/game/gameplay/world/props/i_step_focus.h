#pragma once
// What the stairs need of the camera focus: a point focused and let go for each step, the blend
// speed between points, and the end of each blend. The focus scope provides it.
#include "engine/core/transform.h"
#include "ioc/signal.h"

namespace rumpus::gameplay::world::props {

class IStepFocus {
  public:
    virtual ~IStepFocus() = default;
    virtual void Focus(engine::Transform& point) = 0;
    virtual void Release(engine::Transform& point) = 0;
    virtual float BlendSpeed() const = 0;
    virtual void SetBlendSpeed(float speed) = 0;
    virtual ioc::Signal<>& OnBlendEnd() = 0;
};

}  // namespace rumpus::gameplay::world::props
