#pragma once
// A canvas: the root of a UI tree drawn over the 3D scene. Its units scale to the screen: with
// ScaleWithScreenSize one canvas unit is a pixel of the reference resolution, blending between
// matching the width (match 0) and the height (match 1) geometrically. Canvases draw in order
// of sortingOrder, later ones on top.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
  public:
    ~Canvas() override;
    // Enabled root canvases by sortingOrder (stable for equal orders).
    static std::vector<Canvas*> RootCanvases();

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Fades and switches off a whole subtree: alpha multiplies the alpha of every graphic below;
// interactable false disables the selectables below; blocksRaycasts false lets pointers through.
// A group with ignoreParentGroups starts afresh.
class CanvasGroup final : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;
};

// The combined effect of the canvas groups on an object and its ancestors (disabled groups and
// groups on inactive objects do not count).
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::CanvasScaleMode> {
    using E = engine::ui::CanvasScaleMode;
    static constexpr std::pair<E, std::string_view> members[] = {
        {E::ConstantPixelSize, "ConstantPixelSize"}, {E::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};
