/*
 * Animates scale and opacity with two tweens side by side and calls Finish from one of them. Awake
 * must run before either direction, as it stores the object's own scale and the opacity group.
 * Each helper kills only its own earlier tween, so a fade out begun during a fade in carries on
 * from the scale and opacity reached so far.
 */
#include "game/ui/bump_cross_fader.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/tween/tweens.h"

namespace rumpus::ui {

namespace {
constexpr double kFadeInSeconds = 0.1;
constexpr float kOutScale = 0.9f;
constexpr double kOutSeconds = 0.15;
}  // namespace

void BumpCrossFader::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    UiFader::Load(fields, ctx);
    static const engine::FieldTable<BumpCrossFader> table{{"scale", &BumpCrossFader::scale},
                                                          {"time", &BumpCrossFader::time}};
    table.Read(fields, *this);
}

void BumpCrossFader::Awake() {
    // The base for the scale factors: with the defaults, an object of scale 2 pops in from 1.6 and
    // shrinks to 1.8 on the way out.
    size_ = GetTransform().LocalScale();
    group_ = &GetGameObject().AddOrGetComponent<engine::ui::CanvasGroup>();
}

engine::tween::Tween BumpCrossFader::ScaleTo(float factor, double seconds) {
    // Two live tweens would both write the scale, so the old one has to stop first.
    scale_.Kill();
    auto& t = GetTransform();
    scale_ = engine::tween::To<glm::vec3>([&t] { return t.LocalScale(); },
                                          [&t](glm::vec3 s) { t.SetLocalScale(s); }, size_ * factor, seconds)
                 .SetUpdate(true)
                 .SetTarget(engine::Ref<engine::Object>(this));
    return scale_;
}

engine::tween::Tween BumpCrossFader::AlphaTo(float alpha, double seconds) {
    alpha_.Kill();
    auto* group = group_;
    alpha_ = engine::tween::To<float>([group] { return group->alpha; },
                                      [group](float a) { group->alpha = a; }, alpha, seconds)
                 .SetUpdate(true)
                 .SetTarget(engine::Ref<engine::Object>(this));
    return alpha_;
}

void BumpCrossFader::StartIn() {
    // The tweens start from the current values, so the small size and zero opacity must be set
    // before they are created.
    GetTransform().SetLocalScale(size_ * scale);
    group_->alpha = 0.0f;
    AlphaTo(1.0f, kFadeInSeconds);
    // Finish hangs on the scale tween, by default the longer one with 0.2 s against 0.1 s for the
    // opacity. A `time` under 0.1 would finish before the fade does.
    running_ = ScaleTo(1.0f, time).SetEase(engine::tween::Ease::OutBack).OnComplete([this] { Finish(); });
}

void BumpCrossFader::StartOut() {
    ScaleTo(kOutScale, kOutSeconds);
    running_ = AlphaTo(0.0f, kOutSeconds).OnComplete([this] { Finish(); });
}

}  // namespace rumpus::ui
