/*
 * Drives the overlay's alpha, by a tween or at once, and keeps the callbacks that wait for it.
 * Requests gather in pending_, which doubles as the sign that a fade is running, and Finish
 * empties it when the last requested end is reached. The quick calls go through the same Finish,
 * so they also release whoever waits for a fade they cut short.
 */
#include "game/wiring/flow/fader.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/guarded_call.h"
#include "engine/tween/tweens.h"

namespace rumpus::wiring {

void Fader::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    InjectableView<Fader>::Load(fields, ctx);
    std::string path;
    engine::ReadField(fields, "canvas", path);
    if (!path.empty()) canvas = ctx.Require(path).GetComponent<engine::ui::CanvasGroup>();
    engine::ReadField(fields, "fadeTime", fadeTime);
    path.clear();
    engine::ReadField(fields, "label", path);
    if (!path.empty()) label = &ctx.Require(path);
}

void Fader::Awake() {
    if (!canvas) canvas = &GetGameObject().AddOrGetComponent<engine::ui::CanvasGroup>();
    SetAlpha(1.0f);
    if (auto* shown = label.Get()) shown->SetActive(true);
}

// A missing canvas group counts as clear, so a fade out asked for while none runs finishes at
// once.
float Fader::Alpha() const {
    const auto* group = canvas.Get();
    return group ? group->alpha : 0.0f;
}

void Fader::SetAlpha(float alpha) {
    auto* group = canvas.Get();
    if (!group) return;
    group->alpha = alpha;
    // A clear overlay lets the taps through to the windows and the level under it.
    group->blocksRaycasts = alpha > 0.0f;
}

void Fader::FadeIn(Callback onEnd) { FadeTo(1.0f, engine::tween::Ease::OutQuart, std::move(onEnd)); }

void Fader::FadeOut(Callback onEnd) { FadeTo(0.0f, engine::tween::Ease::InQuart, std::move(onEnd)); }

void Fader::FadeTo(float alpha, engine::tween::Ease ease, Callback onEnd) {
    // Read before the push below, after which IsFading() is true in any case.
    const bool fading = IsFading();
    // An empty callback still gets a do-nothing entry, because an empty pending_ means that no
    // fade is running.
    pending_.push_back(onEnd ? std::move(onEnd) : [] {});
    if (fading && target_ == alpha) return;  // joins the running fade
    running_.Kill();
    target_ = alpha;
    if (Alpha() == alpha) {
        // Already there: a fade out that had nothing to do leaves the label as it was.
        Finish(false);
        return;
    }
    // The tween starts from the current alpha. If a fade out interrupts a fade in at 0.6, the
    // overlay goes from 0.6 to 0, and both callbacks run there.
    running_ = engine::tween::To<float>([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, alpha,
                                        fadeTime)
                   .SetEase(ease)
                   .SetTarget(engine::Ref<engine::Object>(this))
                   .OnComplete([this, alpha] { Finish(alpha == 0.0f); });
}

void Fader::Finish(bool hideLabel) {
    // Moved out before any callback runs, so one that asks for a new fade queues into an empty
    // list and starts that fade instead of joining the finished one.
    auto callbacks = std::move(pending_);
    pending_.clear();
    for (auto& callback : callbacks) engine::InvokeGuarded("Fader", callback);
    if (hideLabel)
        if (auto* hidden = label.Get()) hidden->SetActive(false);
}

void Fader::FadeInQuick() {
    running_.Kill();
    target_ = 1.0f;
    SetAlpha(1.0f);
    Finish(false);
}

void Fader::FadeOutQuick() {
    running_.Kill();
    target_ = 0.0f;
    SetAlpha(0.0f);
    Finish(false);
}

}  // namespace rumpus::wiring
