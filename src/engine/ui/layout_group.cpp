/*
 * Lays out a group's active children in two passes. The first works out sizes and the total length
 * along the group's axis; the second moves a cursor along that axis and writes anchors, sizeDelta
 * and anchoredPosition into the children's RectTransforms. Alignment depends on the space left
 * over, so the total must be complete before the first child is placed.
 */
#include "engine/ui/layout_group.h"

#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Starts from the current size and lets the child's graphics override it per axis. A negative
// component means no preference; with several graphics the last non-negative value wins.
glm::vec2 PreferredOf(RectTransform& child) {
    glm::vec2 current = child.Size();
    glm::vec2 preferred = current;
    for (Graphic* g : child.GetGameObject().GetComponents<Graphic>()) {
        glm::vec2 p = g->PreferredSize();
        if (p.x >= 0) preferred.x = p.x;
        if (p.y >= 0) preferred.y = p.y;
    }
    return preferred;
}

}  // namespace

void LayoutGroup::Arrange(const Rect& rect) {
    std::vector<RectTransform*> children;
    for (Transform* t : GetTransform().Children()) {
        GameObject& o = t->GetGameObject();
        if (!o.ActiveSelf()) continue;
        if (auto* r = o.GetComponent<RectTransform>()) children.push_back(r);
    }
    // Also keeps n from being zero in the division for share.
    if (children.empty()) return;

    const int a = axis_, c = 1 - axis_;
    const bool control[2] = {controlChildWidth, controlChildHeight};
    const bool expand[2] = {forceExpandWidth, forceExpandHeight};
    // Content box relative to the rectangle's bottom-left corner.
    glm::vec2 lo{padding.x, padding.w};
    glm::vec2 inner = rect.size - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    inner = glm::max(inner, glm::vec2(0));

    auto n = static_cast<float>(children.size());
    // With 3 children, spacing 10 and 320 units of room, share is (320 - 20) / 3 = 100.
    float share = (inner[a] - spacing * (n - 1)) / n;
    std::vector<glm::vec2> sizes;
    float total = spacing * (n - 1);
    for (RectTransform* child : children) {
        glm::vec2 current = child->Size();
        glm::vec2 preferred = control[0] || control[1] ? PreferredOf(*child) : current;
        glm::vec2 size;
        for (int k = 0; k < 2; ++k) {
            float full = k == a ? share : inner[k];
            // An uncontrolled size stays as it is even under expansion, which then widens just the
            // child's slot along the main axis.
            size[k] = control[k] ? (expand[k] ? full : preferred[k]) : current[k];
        }
        sizes.push_back(size);
        total += expand[a] ? std::max(share, size[a]) : size[a];
    }

    // Value 5 gives column 2 and row 1, so align becomes (1, 0.5): right, middle.
    int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    // Alignment as a fraction along each axis: 0 left / bottom, 0.5 centre, 1 right / top.
    glm::vec2 align{column * 0.5f, 1.0f - row * 0.5f};
    // Negative when the children overflow; centred children then stick out equally at both ends.
    float free = inner[a] - total;
    // Rows run left to right, columns top to bottom.
    float cursor = a == 0 ? lo.x + free * align.x : lo.y + inner.y - free * (1.0f - align.y);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        glm::vec2 size = sizes[i];
        // Has to match the slot length added to total above, or the alignment would be off.
        float slot = expand[a] ? std::max(share, size[a]) : size[a];
        glm::vec2 min;
        if (a == 0)
            min.x = cursor + (slot - size.x) * align.x;
        else
            min.y = cursor - slot + (slot - size.y) * align.y;
        min[c] = lo[c] + (inner[c] - size[c]) * align[c];
        cursor += a == 0 ? slot + spacing : -(slot + spacing);

        // With both anchors on the parent's corner the span is zero, so sizeDelta is the size
        // itself and the next pass reads the same value back.
        child.anchorMin = child.anchorMax = glm::vec2(0);
        child.sizeDelta = size;
        child.anchoredPosition = min + child.pivot * size;
    }
}

void LayoutGroup::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<LayoutGroup> table{{"padding", &LayoutGroup::padding},
                                               {"spacing", &LayoutGroup::spacing},
                                               {"childAlignment", &LayoutGroup::childAlignment},
                                               {"controlChildWidth", &LayoutGroup::controlChildWidth},
                                               {"controlChildHeight", &LayoutGroup::controlChildHeight},
                                               {"forceExpandWidth", &LayoutGroup::forceExpandWidth},
                                               {"forceExpandHeight", &LayoutGroup::forceExpandHeight}};
    table.Read(fields, *this);
}

}  // namespace engine::ui
