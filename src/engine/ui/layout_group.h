#pragma once
// Places the active children of an element in a row (horizontal) or a column (vertical, from
// the top), with padding, spacing and alignment. It can also set the children's sizes: their
// preferred size (a text's or sprite's natural size), or equal shares of the space when forced
// to expand. Runs every UI pass before the children are placed.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class LayoutGroup : public Component {
  public:
    glm::vec4 padding{0};  // left, right, top, bottom
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool forceExpandWidth = false;
    bool forceExpandHeight = false;

    // Sets the children's anchors, positions and (when controlled) sizes inside rect, the
    // group's own rectangle.
    void Arrange(const Rect& rect);

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    explicit LayoutGroup(int axis) : axis_(axis) {}

  private:
    int axis_;  // 0: horizontal, 1: vertical
};

class HorizontalLayoutGroup final : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace engine::ui
