/*
 * Shows a message that closes itself after `lifetime` seconds, unless the same text is already on
 * show. Prepare reads Options, so they must be set before it runs.
 */
#include "game/ui/info_pop_up.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/tween/tweens.h"

namespace rumpus::ui {

void InfoPopUp::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Window::Load(fields, ctx);
    std::string path;
    engine::ReadField(fields, "text", path);
    // The "text" field is the path of the label's object, not the message.
    if (!path.empty()) text = ctx.Require(path).GetComponent<engine::ui::Text>();
    engine::ReadField(fields, "lifetime", lifetime);
}

void InfoPopUp::Prepare() {
    // A repeat of a text on show removes itself and leaves the first pop-up and its timer alone.
    // One that is already closing does not count, so its text can be shown again at once.
    for (auto* root : engine::GameObject::SceneRoots())
        for (auto* other : root->GetComponentsInChildren<InfoPopUp>())
            if (other != this && !other->IsClosing() && !other->IsDestroyed() && other->Options &&
                other->Options->Text == Options->Text) {
                DestroyWindow();
                return;
            }
    if (auto* label = text.Get()) label->SetText(Options->Text);
    engine::Ref<InfoPopUp> self(this);
    engine::tween::DelayedCall(
        lifetime,
        [self] {
            if (auto* p = self.Get()) p->Close();
        },
        /*ignoreTimeScale=*/true)
        .SetTarget(engine::Ref<engine::Object>(this));
}

}  // namespace rumpus::ui
