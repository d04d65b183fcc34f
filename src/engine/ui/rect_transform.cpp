/*
 * Turns anchors, pivot and offsets into a rectangle and a matrix to screen pixels. Resolve asks
 * ParentSpace for the parent's pair, which calls Resolve on the parent, until the top of the tree
 * supplies the screen size in canvas units. Nothing is cached, so a query walks up the tree again
 * and sees field changes at once.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Rect RectTransform::GetRect() const {
    Rect rect;
    glm::mat4 unused;
    Resolve(rect, unused);
    return rect;
}

// Rectangle and matrix together, in one walk up the tree: asking the parent for each apart
// would double the work at every level.
void RectTransform::Resolve(Rect& rect, glm::mat4& matrix) const {
    Rect parent;
    glm::mat4 parentMatrix;
    ParentSpace(parent, parentMatrix);
    // A root canvas fills its space exactly, whatever its own fields say.
    if (IsCanvasRoot()) {
        // For a parent of 800 x 600 and pivot 0.5, min is (-400, -300) and the translation (400,
        // 300), which puts the bottom-left corner back at the origin.
        rect = {-pivot * parent.size, parent.size};
        matrix = parentMatrix * glm::translate(glm::mat4(1), glm::vec3(pivot * parent.size, 0));
        return;
    }
    rect = ComputeRect(parent);
    matrix = ComputeMatrix(parent, parentMatrix);
}

// A canvas nested under another RectTransform is not a root and is laid out like an ordinary
// element.
bool RectTransform::IsCanvasRoot() const { return !ParentRect() && GetComponent<Canvas>(); }

// Anchors 0.25 and 0.75 in a parent 800 wide span 400; a sizeDelta of 20 makes the width 420, and
// pivot 0.5 puts min.x at -210.
Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    glm::vec2 span = (anchorMax - anchorMin) * parentRect.size;
    glm::vec2 size = span + sizeDelta;
    return {-pivot * size, size};
}

glm::mat4 RectTransform::ComputeMatrix(const Rect& parentRect, const glm::mat4& parentMatrix) const {
    // The parent's rectangle is relative to its own pivot, so its min has to be added: with min
    // -400, width 800 and anchor 0.5 this gives 0.
    glm::vec2 anchorLo = parentRect.min + anchorMin * parentRect.size;
    glm::vec2 span = (anchorMax - anchorMin) * parentRect.size;
    // The pivot lands on the anchored span's pivot point, moved by anchoredPosition.
    glm::vec2 pivotPosition = anchorLo + span * pivot + anchoredPosition;
    const Transform& t = GetTransform();
    // Read from the right: scale and rotate around the pivot, move the pivot into place, then
    // apply the parent's matrix.
    return parentMatrix * glm::translate(glm::mat4(1), glm::vec3(pivotPosition, 0)) *
           glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1), t.LocalScale());
}

void RectTransform::ParentSpace(Rect& rect, glm::mat4& matrix) const {
    if (RectTransform* parent = ParentRect()) {
        parent->Resolve(rect, matrix);
        return;
    }
    // The top of the tree: a canvas covers the screen in canvas units.
    float scale = 1.0f;
    // At scale 2 a screen 1920 pixels wide is 960 units, and the matrix below doubles them back to
    // pixels. Without a canvas one unit is one pixel.
    if (auto* canvas = GetComponent<Canvas>()) scale = canvas->ScaleFactor();
    glm::vec2 screen{render::Screen::Width(), render::Screen::Height()};
    rect = {{0, 0}, screen / scale};
    matrix = glm::scale(glm::mat4(1), glm::vec3(scale, scale, 1));
}

glm::mat4 RectTransform::LocalToScreen() const {
    Rect unused;
    glm::mat4 matrix;
    Resolve(unused, matrix);
    return matrix;
}

void RectTransform::GetWorldCorners(glm::vec2 corners[4]) const {
    Rect r;
    glm::mat4 m;
    Resolve(r, m);
    const glm::vec2 local[4] = {r.min, {r.min.x, r.Max().y}, r.Max(), {r.Max().x, r.min.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(m * glm::vec4(local[i], 0, 1));
}

// Inverts the whole matrix, so the scales of the element and its ancestors must be non-zero on all
// three axes.
glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return glm::vec2(glm::inverse(LocalToScreen()) * glm::vec4(screen, 0, 1));
}

// Brings the point into local space, so a rotated element is tested against its real outline and
// not a bounding box. Points on the edges count as inside.
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    Rect r;
    glm::mat4 m;
    Resolve(r, m);
    return r.Contains(glm::vec2(glm::inverse(m) * glm::vec4(screen, 0, 1)));
}

// Looks at the direct parent alone; a parent object without a RectTransform ends the chain.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // Goes on to the top without stopping at the first hit, so the outermost canvas wins.
    for (const RectTransform* r = this; r; r = r->ParentRect())
        if (auto* c = r->GetComponent<Canvas>()) found = c;
    return found;
}

// Inverse of OffsetMin and OffsetMax. It uses the current pivot, so set the pivot first. Offsets
// of 10 and -10 with pivot 0.5 give sizeDelta -20 and anchoredPosition 0.
void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({0, 0}, {0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent;
    glm::mat4 unused;
    ParentSpace(parent, unused);
    float span = (anchorMax[axis] - anchorMin[axis]) * parent.size[axis];
    // With anchors 0 and 1 in a parent 800 wide, a size of 500 stores -300. The parent's size is
    // read now, so a stretched element still follows later changes of it.
    sizeDelta[axis] = size - span;
}

void RectTransform::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<RectTransform> table{{"anchorMin", &RectTransform::anchorMin},
                                                 {"anchorMax", &RectTransform::anchorMax},
                                                 {"pivot", &RectTransform::pivot},
                                                 {"anchoredPosition", &RectTransform::anchoredPosition},
                                                 {"sizeDelta", &RectTransform::sizeDelta}};
    table.Read(fields, *this);
    glm::vec4 margins;
    // Comes after the table because SetOffsets needs the loaded pivot, and so that stretch
    // overrides the anchors, position and size read there.
    if (fields.contains("stretch")) {
        ReadVec4(fields, "stretch", margins);
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        // Offsets point right and up from the anchors, so the right and top margins are negated to
        // move those edges inwards.
        SetOffsets({margins.x, margins.y}, {-margins.z, -margins.w});
    }
}

}  // namespace engine::ui
