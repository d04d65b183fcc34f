#pragma once
// A looping scale pulse: out to scaleValue and back, for as long as it is on.
#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace rumpus::core {

class Bump : public engine::Component {
  public:
    float scaleValue = 1.1f;
    double scaleTime = 0.7;
    bool manualSwitch = false;
    engine::tween::Ease ease = engine::tween::Ease::InOutSine;

    // Turns the pulse on or off (the component stays enabled).
    void SetPulseEnabled(bool on) { on ? StartPulse() : Cancel(); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override { Cancel(); }

  private:
    void StartPulse();
    void Cancel();
    engine::tween::Tween tween_;
};

}  // namespace rumpus::core
