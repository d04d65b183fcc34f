/*
 * Checks its clip and child names while loading, then on start selects the visible child and plays
 * the clip with no fade and no speed.
 */
#include "engine/anim/pose_preview.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/model/model.h"

namespace engine::anim {

void PosePreview::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<PosePreview> table{
        {"clip", &PosePreview::clip}, {"time", &PosePreview::normalizedTime}, {"show", &PosePreview::show}};
    table.Read(fields, *this);
    if (!clip.empty()) model::RequireClip(clip);  // a wrong name fails while loading, naming it
    // Checking here lets Start use the found child without a null test.
    if (!show.empty() && !GetTransform().Find(show))
        throw TemplateError("PosePreview on " + GetGameObject().Name() + ": no child '" + show + "'");
}

void PosePreview::Start() {
    if (!show.empty()) {
        Transform* shown = GetTransform().Find(show);
        // Only the direct children of the shown child's parent are switched, so a nested path
        // leaves higher levels as they were.
        for (Transform* sibling : shown->Parent()->Children())
            sibling->GetGameObject().SetActive(sibling == shown);
    }
    if (clip.empty()) return;
    // An existing animator is reused, so this play goes to it.
    auto& animator = GetGameObject().AddOrGetComponent<Animator>();
    animator.Play(
        Transition::Of(model::RequireClip(clip), 0.0f, 0.0f, StartMode::Normalized, normalizedTime));
}

}  // namespace engine::anim
