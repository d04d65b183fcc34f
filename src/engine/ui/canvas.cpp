/*
 * Keeps enabled canvases in a shared active set, from which RootCanvases picks and orders the
 * roots. ScaleFactor turns a canvas's settings and the current screen size into pixels per unit,
 * worked out anew on each call. GroupStateOf works apart from the canvases: it folds the canvas
 * groups above an object into one state, also without caching.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/render/active_set.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_error.h"

namespace engine::ui {
// The set holds plain pointers, so a canvas must leave it before its memory goes.
Canvas::~Canvas() { render::ActiveSet<Canvas>::Of().Remove(this); }
void Canvas::OnEnable() { render::ActiveSet<Canvas>::Of().Add(this); }
void Canvas::OnDisable() { render::ActiveSet<Canvas>::Of().Remove(this); }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : render::ActiveSet<Canvas>::Of().Items()) {
        auto* rect = c->GetComponent<RectTransform>();
        if (rect && rect->IsCanvasRoot()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    // A reference side of zero or less cannot go through the division and log2 below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
    // height give 1 and -1, so match 0.5 yields exp2(0) = 1, where averaging 2 and 0.5 would give
    // 1.25.
    float logWidth = std::log2(static_cast<float>(render::Screen::Width()) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(render::Screen::Height()) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<Canvas> table{{"scaleMode", &Canvas::scaleMode},
                                          {"referenceResolution", &Canvas::referenceResolution},
                                          {"match", &Canvas::matchWidthOrHeight},
                                          {"scaleFactor", &Canvas::constantScaleFactor},
                                          {"sortingOrder", &Canvas::sortingOrder}};
    table.Read(fields, *this);
}

void CanvasGroup::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<CanvasGroup> table{{"alpha", &CanvasGroup::alpha},
                                               {"interactable", &CanvasGroup::interactable},
                                               {"blocksRaycasts", &CanvasGroup::blocksRaycasts},
                                               {"ignoreParentGroups", &CanvasGroup::ignoreParentGroups}};
    table.Read(fields, *this);
}

// Starts at the object itself, so a group of 0.5 on it and another on its parent give alpha 0.25,
// and a single false flag decides for the whole chain.
GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        auto* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!group || !group->IsActiveAndEnabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Checked after the group's own values are applied, so it cuts off only the groups above.
        // A disabled group was skipped earlier and cuts off nothing.
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace engine::ui
