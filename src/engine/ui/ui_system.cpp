/*
 * Walks the canvas trees into a flat list of graphics with their rectangle, screen matrix and
 * group state, then draws or hit-tests from that list. Refresh rebuilds the list in drawing order;
 * Draw and RaycastAll call it first, so the stored pointers come from the current tree. Presses
 * are kept apart, by pointer id: PointerDown records who took the press, and PointerUp consumes
 * the record to send the release and perhaps a click. The list and the presses live in one static
 * state.
 */
#include "engine/ui/ui_system.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/log/guarded_call.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {
namespace {

struct Element {
    Graphic* graphic;
    Rect rect;
    glm::mat4 toScreen;
    GroupState group;
    float pixelScale;
};

struct Press {
    Ref<GameObject> object;  // the object whose handler took the press
    glm::vec2 position;
};

struct State {
    std::vector<Element> elements;
    std::map<int, Press> presses;
};

State& S() {
    static State state;
    return state;
}

// Adds the object's own graphics before its children's, so children draw on top. group is passed
// by value: what a CanvasGroup changes reaches the subtree but not the siblings.
void Visit(GameObject& object, const Rect& parentRect, const glm::mat4& parentMatrix, GroupState group,
           bool root) {
    if (!object.ActiveSelf()) return;
    RectTransform* rt = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    LayoutGroup* layout = nullptr;
    for (Component* c : object.Components()) {
        if (!rt) rt = dynamic_cast<RectTransform*>(c);
        if (!canvasGroup) canvasGroup = dynamic_cast<CanvasGroup*>(c);
        if (!layout) layout = dynamic_cast<LayoutGroup*>(c);
    }
    Rect rect = parentRect;
    glm::mat4 matrix = parentMatrix;
    if (rt && root) {
        // With pivot (0.5, 0.5) and a size of 800 by 600 the rect starts at (-400, -300) and the
        // matrix shifts by (400, 300), so the corner still lands on the canvas origin.
        rect = {-rt->pivot * parentRect.size, parentRect.size};
        matrix = parentMatrix * glm::translate(glm::mat4(1), glm::vec3(rt->pivot * parentRect.size, 0));
    } else if (rt) {
        rect = rt->ComputeRect(parentRect);
        matrix = rt->ComputeMatrix(parentRect, parentMatrix);
    }
    if (canvasGroup && canvasGroup->Enabled()) {
        if (canvasGroup->ignoreParentGroups) group = {};
        group.alpha *= canvasGroup->alpha;
        group.interactable = group.interactable && canvasGroup->interactable;
        group.blocksRaycasts = group.blocksRaycasts && canvasGroup->blocksRaycasts;
    }
    // Must come before the children are visited, so that their rectangles are computed after the
    // layout has placed them.
    if (layout && layout->Enabled())
        InvokeGuarded("LayoutGroup on " + object.Name(), [&] { layout->Arrange(rect); });
    // Length of the x axis in pixels, which rotation does not change.
    float pixelScale = glm::length(glm::vec3(matrix[0]));
    for (Component* c : object.Components())
        if (auto* g = dynamic_cast<Graphic*>(c); g && g->Enabled())
            S().elements.push_back({g, rect, matrix, group, pixelScale});
    for (Transform* child : object.GetTransform().Children())
        Visit(child->GetGameObject(), rect, matrix, group, false);
}

// The first component on the object or an ancestor that handles H, and its object.
template <typename H>
H* FindHandler(GameObject* start, GameObject** owner = nullptr) {
    // A disabled handler is skipped and the search goes on upwards; owner is left untouched when
    // nothing is found.
    for (GameObject* o = start; o;) {
        for (Component* c : o->Components())
            if (auto* h = dynamic_cast<H*>(c); h && c->IsActiveAndEnabled()) {
                if (owner) *owner = o;
                return h;
            }
        Transform* parent = o->GetTransform().Parent();
        o = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace

void UiSystem::Refresh() {
    auto& s = S();
    s.elements.clear();
    glm::vec2 screen{render::Screen::Width(), render::Screen::Height()};
    for (Canvas* canvas : Canvas::RootCanvases()) {
        float scale = canvas->ScaleFactor();
        // A 1920 by 1080 screen at scale 1.5 gives 1280 by 720 canvas units; the matrix scales
        // them back to pixels.
        Rect space{{0, 0}, screen / scale};
        glm::mat4 matrix = glm::scale(glm::mat4(1), glm::vec3(scale, scale, 1));
        Visit(canvas->GetGameObject(), space, matrix, GroupState{}, true);
    }
}

void UiSystem::Draw(render::UiDrawList& list) {
    Refresh();
    // Populate must not trigger Refresh or a raycast, which would clear the list this loop walks.
    for (const Element& e : S().elements) {
        UiDrawContext ctx(list, e.rect, e.toScreen, e.group.alpha, e.pixelScale);
        InvokeGuarded(e.graphic->TypeName() + " on " + e.graphic->GetGameObject().Name(),
                      [&] { e.graphic->Populate(ctx); });
    }
}

std::vector<Graphic*> UiSystem::RaycastAll(glm::vec2 screen) {
    Refresh();
    std::vector<Graphic*> hits;
    const auto& elements = S().elements;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->group.blocksRaycasts) continue;
        glm::vec4 local = glm::inverse(it->toScreen) * glm::vec4(screen, 0, 1);
        // A matrix squashed to zero scale has no inverse; the finite check drops such elements.
        if (std::isfinite(local.x) && std::isfinite(local.y) && it->rect.Contains(glm::vec2(local)))
            hits.push_back(it->graphic);
    }
    return hits;
}

Graphic* UiSystem::Raycast(glm::vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool UiSystem::PointerDown(int pointerId, glm::vec2 screen) {
    Graphic* hit = Raycast(screen);
    if (!hit) return false;
    GameObject* owner = nullptr;
    PointerEventData e{pointerId, screen, screen};
    if (auto* down = FindHandler<IPointerDownHandler>(&hit->GetGameObject(), &owner)) {
        S().presses[pointerId] = {owner, screen};
        InvokeGuarded("OnPointerDown on " + owner->Name(), [&] { down->OnPointerDown(e); });
    } else if (FindHandler<IPointerClickHandler>(&hit->GetGameObject(), &owner)) {
        S().presses[pointerId] = {owner, screen};
    } else {
        // No handler, yet the press is recorded so that IsPressCaptured holds until the release.
        S().presses[pointerId] = {nullptr, screen};
    }
    return true;
}

bool UiSystem::PointerUp(int pointerId, glm::vec2 screen) {
    auto& presses = S().presses;
    auto it = presses.find(pointerId);
    if (it == presses.end()) return IsPointerOverUi(screen);
    Press press = it->second;
    // Erased before the handlers run, so they already see the press as over.
    presses.erase(it);
    GameObject* pressed = press.object.Get();
    if (!pressed) return true;
    PointerEventData e{pointerId, screen, press.position};
    if (auto* up = FindHandler<IPointerUpHandler>(pressed))
        InvokeGuarded("OnPointerUp on " + pressed->Name(), [&] { up->OnPointerUp(e); });
    Graphic* hit = Raycast(screen);
    if (!hit) return true;
    GameObject* clickOwner = nullptr;
    GameObject* pressedClickOwner = nullptr;
    auto* click = FindHandler<IPointerClickHandler>(&hit->GetGameObject(), &clickOwner);
    // Compares click owners rather than the pressed object, because a press may be taken by a down
    // handler on a child of the clickable widget. Press on a button's label and release on its
    // icon: both lead up to the button, so it clicks.
    FindHandler<IPointerClickHandler>(pressed, &pressedClickOwner);
    if (click && clickOwner == pressedClickOwner)
        InvokeGuarded("OnPointerClick on " + clickOwner->Name(), [&] { click->OnPointerClick(e); });
    return true;
}

bool UiSystem::IsPressCaptured(int pointerId) { return S().presses.count(pointerId) > 0; }

void UiSystem::Reset() {
    S().presses.clear();
    S().elements.clear();
}

size_t UiSystem::ElementCount() { return S().elements.size(); }

}  // namespace engine::ui
