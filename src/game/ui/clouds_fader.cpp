/*
 * Hides a window change behind a cover whose opacity is tweened. CloudsFader finds the scene's
 * CloudsTransition, starts the clouds, waits `duration` seconds, then finishes and lets the clouds
 * clear. The cover is full at the change only if `duration` is at least `coverSeconds`; the
 * defaults are 1 and 0.3.
 */
#include "game/ui/clouds_fader.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"

namespace rumpus::ui {

void CloudsTransition::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Component::Load(fields, ctx);
    static const engine::FieldTable<CloudsTransition> table{
        {"key", &CloudsTransition::key}, {"coverSeconds", &CloudsTransition::coverSeconds}};
    table.Read(fields, *this);
}

void CloudsTransition::Set(bool on) {
    on_ = on;
    // The new tween starts from the coverage reached so far, so reversing halfway makes no jump.
    // It takes the full `coverSeconds` even for the shorter way back.
    tween_.Kill();
    tween_ = engine::tween::To<float>([this] { return coverage_; }, [this](float c) { Apply(c); },
                                      on ? 1.0f : 0.0f, coverSeconds)
                 .SetUpdate(true)
                 .SetTarget(engine::Ref<engine::Object>(this));
}

void CloudsTransition::Apply(float coverage) {
    // Kept apart from the group's alpha, so the tween and Coverage work on an object without a
    // CanvasGroup too.
    coverage_ = coverage;
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) group->alpha = coverage;
}

void CloudsFader::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    UiFader::Load(fields, ctx);
    static const engine::FieldTable<CloudsFader> table{{"duration", &CloudsFader::duration}};
    table.Read(fields, *this);
}

void CloudsFader::AfterClouds(CloudsTransition& clouds, bool showWindow) {
    clouds.StartClouds();
    engine::Ref<CloudsFader> self(this);
    // The cover may be destroyed during the wait; the window change then still finishes.
    engine::Ref<CloudsTransition> cover(&clouds);
    running_ = engine::tween::DelayedCall(
                   duration,
                   [self, cover, showWindow] {
                       // The window is activated before Finish, and the clouds are told to clear
                       // only after both, so the change happens while they still cover the screen.
                       if (showWindow) self->GetGameObject().SetActive(true);
                       self->Finish();
                       if (auto* c = cover.Get()) c->StopClouds();
                   },
                   /*ignoreTimeScale=*/true)
                   .SetTarget(engine::Ref<engine::Object>(this));
}

void CloudsFader::StartIn() {
    auto* clouds = engine::GameObject::FindFirstInScenes<CloudsTransition>();
    if (!clouds) {
        Finish();
        return;
    }
    // Inactive for the whole wait; the delayed call shows it again.
    GetGameObject().SetActive(false);
    AfterClouds(*clouds, true);
}

void CloudsFader::StartOut() {
    auto* clouds = engine::GameObject::FindFirstInScenes<CloudsTransition>();
    if (!clouds) {
        Finish();
        return;
    }
    // The window is not hidden here: it stays visible while the clouds roll in over it.
    AfterClouds(*clouds, false);
}

}  // namespace rumpus::ui
