/*
 * Shows and hides the hint bubble by scaling it, with active_ holding the wanted state and pop_
 * the one running tween. TryShow and TryHide do nothing when that state already holds, so
 * subclasses may call them on every change they watch.
 */
#include "game/ui/smart_hint_button.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"

namespace rumpus::ui {

void SmartHintButton::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    std::string path;
    engine::ReadField(fields, "hint", path);
    if (!path.empty()) hint = &ctx.Require(path).GetTransform();
}

void SmartHintButton::ViewStarted() {
    if (auto* button = GetComponent<engine::ui::Button>()) {
        engine::Ref<SmartHintButton> self(this);
        button->onClick.AddListener([self] {
            if (auto* b = self.Get()) b->OnClick();
        });
    }
    Subscribe();
}

void SmartHintButton::OnDestroy() {
    // Unsubscribe is skipped for a view that was never injected.
    if (Injected()) Unsubscribe();
    View::OnDestroy();
}

void SmartHintButton::TryShow() {
    auto* h = hint.Get();
    if (!active_ && h) {
        // With active_ false, a running tween is the shrink from TryHide. Killing it also keeps
        // its completion step from deactivating the bubble that is being shown again.
        if (pop_.IsActive()) {
            // Caught mid-animation: a nudge says "still here" better than growing again.
            pop_.Kill();
            h->SetLocalScale(glm::vec3(1.0f));
            pop_ = engine::tween::PunchScale(*h, glm::vec3(1.0f), 0.2, 10, 0.5f);
        } else {
            h->SetLocalScale(glm::vec3(0.0f));
            pop_ = engine::tween::Scale(*h, 1.0f, 0.15).SetEase(engine::tween::Ease::OutBack);
        }
        h->GetGameObject().SetActive(true);
    }
    if (active_) return;
    // Without a hint object the state still changes and Init still runs. The flag is set first, so
    // Init sees IsActive() as true and may call TryHide.
    active_ = true;
    Init();
}

void SmartHintButton::TryHide() {
    auto* h = hint.Get();
    if (!active_) return;
    active_ = false;
    if (!h) return;
    pop_.Kill();
    // The completion step holds a Ref because the bubble may be destroyed before the tween ends.
    engine::Ref<engine::Transform> target(h);
    pop_ = engine::tween::Scale(*h, 0.0f, 0.12).OnComplete([target] {
        if (auto* t = target.Get()) {
            t->SetLocalScale(glm::vec3(1.0f));
            t->GetGameObject().SetActive(false);
        }
    });
}

}  // namespace rumpus::ui
