#pragma once
// The full-screen overlay of the game scene that the level loop fades over its swaps of level
// areas. Fading in makes the overlay opaque, fading out makes it clear. It starts opaque, with
// its label shown, so the game scene starts behind it.
//
// A fade asked for while another runs takes over: toward the same end it joins the running
// animation; toward the other end it stops it and carries its callback along, so every
// callback is called exactly once, when the overlay has reached the end of the last fade asked
// for. A held command waiting for a superseded fade is never left waiting.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/core/framework/injectable_view.h"

namespace rumpus::wiring {

class Fader : public core::InjectableView<Fader> {
  public:
    using Callback = std::function<void()>;

    engine::Ref<engine::ui::CanvasGroup> canvas;
    float fadeTime = 0.35f;
    engine::Ref<engine::GameObject> label;

    void FadeIn(Callback onEnd);
    void FadeOut(Callback onEnd);
    void FadeInQuick();
    void FadeOutQuick();
    float Alpha() const;
    bool IsFading() const { return !pending_.empty(); }

    // Fields: canvas (object path of the overlay's canvas group; the fader's own object when
    // absent), fadeTime, label (object path).
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;

  private:
    void FadeTo(float alpha, engine::tween::Ease ease, Callback onEnd);
    void SetAlpha(float alpha);
    void Finish(bool hideLabel);

    engine::tween::Tween running_;
    float target_ = 1.0f;
    std::vector<Callback> pending_;
};

}  // namespace rumpus::wiring
