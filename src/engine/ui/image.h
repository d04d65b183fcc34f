#pragma once
// A UI image: a sprite (or plain colour without one) drawn simply, 9-sliced, or partly filled
// (horizontal, vertical or radial, for bars and timers).
#include <memory>

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    // Radial: starts at the top and runs clockwise (fillClockwise false: anticlockwise).
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool fillCenter = true;  // sliced: draw the middle

    void Populate(UiDrawContext& ctx) override;
    glm::vec2 PreferredSize() override;

    // "sprite" is a content path; "border" [l, b, r, t] goes with it (the sprite's 9-slice edges).
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  private:
    void Simple(UiDrawContext& ctx, Rect r, glm::vec4 color);
    void Sliced(UiDrawContext& ctx, Rect r, glm::vec4 color);
    void Filled(UiDrawContext& ctx, Rect r, glm::vec4 color);
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ImageType> {
    using E = engine::ui::ImageType;
    static constexpr std::pair<E, std::string_view> members[] = {
        {E::Simple, "Simple"}, {E::Sliced, "Sliced"}, {E::Filled, "Filled"}};
};

template <>
struct engine::EnumNames<engine::ui::FillMethod> {
    using E = engine::ui::FillMethod;
    static constexpr std::pair<E, std::string_view> members[] = {
        {E::Horizontal, "Horizontal"}, {E::Vertical, "Vertical"}, {E::Radial360, "Radial360"}};
};
