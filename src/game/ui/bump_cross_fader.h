#pragma once
// Pops a window in (scale up from `scale` with an overshoot while its opacity group fades in)
// and shrinks and fades it out. Runs in real time, like every window fader.
#include <glm/vec3.hpp>

#include "engine/ui/canvas.h"
#include "game/ui/ui_fader.h"

namespace rumpus::ui {

class BumpCrossFader final : public UiFader {
  public:
    float scale = 0.8f;
    float time = 0.2f;

    // Fields: scale, time.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void StartIn() override;
    void StartOut() override;

  private:
    engine::tween::Tween ScaleTo(float factor, double seconds);
    engine::tween::Tween AlphaTo(float alpha, double seconds);

    engine::ui::CanvasGroup* group_ = nullptr;
    glm::vec3 size_{1.0f};
    engine::tween::Tween scale_;
    engine::tween::Tween alpha_;
};

}  // namespace rumpus::ui
