/*
 * Shows a joystick drag on a canvas. OnViewBound copies the loaded sizes into the shared Joystick
 * and follows its start and end signals. Show places the marker and the bar and starts a routine
 * that redraws them every frame; Hide stops the routine and lets tweens shrink the bar and fade
 * the images. Joystick positions are screen points, so two helpers convert between those and the
 * parent's space.
 */
#include "game/input/joystick_view.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace rumpus::input {

// The pivot is the zero point of the rect's own space, so mapping zero to the screen finds it.
glm::vec2 ScreenPosition(const engine::ui::RectTransform& rect) {
    return glm::vec2(rect.LocalToScreen() * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void SetScreenPosition(engine::ui::RectTransform& rect, glm::vec2 screen) {
    engine::ui::RectTransform* parent = rect.ParentRect();
    if (!parent) return;  // the top of a canvas covers the screen and does not move
    // Both points are taken into the parent's space and only their difference is added, so the
    // anchors need not be known: a target 10 parent units to the right adds (10, 0).
    rect.anchoredPosition += parent->ScreenToLocal(screen) - parent->ScreenToLocal(ScreenPosition(rect));
}

void JoystickView::Inject(ioc::Resolver& r) {
    InjectableView<JoystickView>::Inject(r);
    joystick_ = r.Get<Joystick>();
    routines_ = r.Get<engine::RoutineRunner>();
}

void JoystickView::OnViewBound() {
    // Copied once, here: a later change of size or threshold on the view does not reach the
    // joystick.
    joystick_->Size = size;
    joystick_->Threshold = threshold;
    startConnection_ = joystick_->OnStart.AddListener([this] { Show(); });
    endConnection_ = joystick_->OnEnd.AddListener([this] { Hide(); });
    SetAlpha(0.0f);
}

void JoystickView::OnDestroy() {
    InjectableView<JoystickView>::OnDestroy();
    if (joystick_) {
        startConnection_.Disconnect();
        endConnection_.Disconnect();
    }
}

bool JoystickView::IsUpdating() const { return routine_ && routines_ && routines_->IsRunning(routine_); }

void JoystickView::Show() {
    if (!isVisible) return;
    // A fade left over from the last drag would go on lowering the alpha, and its scale tween
    // would compete with UpdateScale.
    scaleTween_.Kill();
    fadeTween_.Kill();
    const glm::vec2 at = joystick_->Position;
    if (auto* marker = originMarker.Get()) SetScreenPosition(*marker, at);
    if (auto* bar = span.Get()) SetScreenPosition(*bar, at);
    if (IsUpdating()) routines_->Stop(routine_);
    routine_ = routines_->Start(UpdateView(), engine::Ref<engine::Object>(this), "UpdateView");
    SetAlpha(1.0f);
}

void JoystickView::Hide() {
    if (!isVisible) return;
    // Stopped before the tween starts, as UpdateScale would overwrite the bar's scale on every
    // frame.
    if (IsUpdating()) routines_->Stop(routine_);
    routine_ = {};
    if (auto* bar = span.Get())
        scaleTween_ =
            engine::tween::ScaleAxis(bar->GetTransform(), engine::tween::Axis::X, 1.0f, kHideSeconds);
    fadeTween_ = engine::tween::Value(1.0, 0.0, kHideSeconds, [this](double a) {
                     SetAlpha(static_cast<float>(a));
                 }).SetTarget(engine::Ref<engine::Object>(this));
}

void JoystickView::SetAlpha(float alpha) {
    for (auto& ref : images)
        if (auto* image = ref.Get()) image->color.a = alpha;
}

// The loop has no end of its own; it runs until Hide or the next Show stops the routine.
engine::Routine JoystickView::UpdateView() {
    for (;;) {
        UpdateScale();
        UpdateRotation();
        co_await engine::NextFrame{};
    }
}

void JoystickView::UpdateScale() {
    auto* bar = span.Get();
    if (!bar) return;
    const float height = bar->GetRect().size.y;
    // A bar without height cannot be stretched in proportion; it keeps its own length.
    const float stretch = height > 0.0f ? joystick_->Distance() / height * spanCoef : 1.0f;
    auto& t = bar->GetTransform();
    glm::vec3 scale = t.LocalScale();
    // With distance 50, height 100 and spanCoef 4 the stretch is 50 / 100 * 4 = 2. The floor of 1
    // keeps a short drag from shrinking the bar below its unscaled length.
    scale.x = std::max(stretch, 1.0f);
    t.SetLocalScale(scale);
}

void JoystickView::UpdateRotation() {
    auto* bar = span.Get();
    auto* marker = originMarker.Get();
    if (!bar || !marker) return;
    const glm::vec2 origin = ScreenPosition(*marker);
    const glm::vec2 knob = joystick_->Position;
    // With the knob straight above the origin atan2 gives 90 degrees, so the bar turns to 270 and
    // the marker, half a turn less, to 90.
    const float angle = glm::degrees(std::atan2(knob.y - origin.y, knob.x - origin.x)) + 180.0f;
    const glm::vec3 axis(0.0f, 0.0f, 1.0f);
    bar->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), axis));
    marker->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle - 180.0f), axis));
}

void JoystickView::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<JoystickView> table{{"size", &JoystickView::size},
                                                        {"threshold", &JoystickView::threshold},
                                                        {"isVisible", &JoystickView::isVisible},
                                                        {"spanCoef", &JoystickView::spanCoef}};
    table.Read(fields, *this);
    // A key that is missing or not text leaves the reference as it was.
    auto rect = [&](const char* key, engine::Ref<engine::ui::RectTransform>& out) {
        if (auto it = fields.find(key); it != fields.end() && it->is_string())
            out = ctx.Require(it->get<std::string>()).GetComponent<engine::ui::RectTransform>();
    };
    rect("originMarker", originMarker);
    rect("span", span);
    if (auto it = fields.find("images"); it != fields.end()) {
        // A list in the fields replaces the earlier images instead of adding to them.
        images.clear();
        for (const auto& path : *it)
            images.emplace_back(ctx.Require(path.get<std::string>()).GetComponent<engine::ui::Image>());
    }
}

}  // namespace rumpus::input
