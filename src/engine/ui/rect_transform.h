#pragma once
// RectTransform: a UI element's rectangle inside its parent's. Anchors are fractions of the
// parent rectangle; with both anchors equal the element has a fixed size (sizeDelta), with them
// apart it stretches, sizeDelta being what it adds to the anchored span. The pivot is the point
// of the element (fractions of its own size) that anchoredPosition places and that scale and
// rotation (taken from the object's Transform) turn around. Units are canvas units, y up.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine::ui {

class Canvas;

struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform final : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The element's rectangle in its own space: the pivot is the origin.
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().size; }
    // Edges relative to the anchors (the usual way to say "stretch with 10 units of margin").
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    // Stretches over the whole parent.
    void Stretch();
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // From the element's own space to screen pixels (origin bottom left).
    glm::mat4 LocalToScreen() const;
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    void GetWorldCorners(glm::vec2 corners[4]) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The RectTransform of the parent object, or null at the top of a canvas.
    RectTransform* ParentRect() const;
    // True for the element carrying a canvas at the top of a tree: it covers the screen.
    bool IsCanvasRoot() const;
    // The root canvas this element belongs to, or null.
    Canvas* RootCanvas() const;

    // Given the parent's rectangle and matrix, this element's local rectangle and matrix.
    Rect ComputeRect(const Rect& parentRect) const;
    glm::mat4 ComputeMatrix(const Rect& parentRect, const glm::mat4& parentMatrix) const;

    // "stretch": [left, bottom, right, top] is shorthand for anchors 0..1 with those margins.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  private:
    // Rectangle and matrix of the parent space (the canvas at the top).
    void ParentSpace(Rect& rect, glm::mat4& matrix) const;
    // This element's rectangle and its matrix to the screen; O(depth).
    void Resolve(Rect& rect, glm::mat4& matrix) const;
};

}  // namespace engine::ui
