#pragma once
// A number label that counts to its value: Add animates the shown number from where it is to
// the new amount over `speed` seconds, writing whole numbers on the way.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"

namespace rumpus::ui {

class AnimatedValue final : public engine::Component {
  public:
    float speed = 1.0f;  // seconds an animation takes
    float TimeToAnimate() const { return speed; }
    engine::Event<> AnimationComplete;

    // A second Add while one animates first jumps the running one to its end.
    void Add(int64_t delta);
    int64_t Value() const { return amount_; }
    void SetValue(int64_t value) { Add(value - amount_); }
    double Shown() const { return curValue_; }

    // Fields: speed.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    void Write(double value);
    int64_t amount_ = 0;
    double curValue_ = 0.0;
    engine::tween::Tween tween_;
};

}  // namespace rumpus::ui
