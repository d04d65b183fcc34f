#pragma once
// Base of the visible UI elements (images, texts). A graphic draws into its RectTransform's
// rectangle with its colour, times the tint of a selectable and the alpha of canvas groups.
// With raycastTarget it catches the pointer.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/render_frame.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Where a graphic draws this frame: its rectangle, the matrix to screen pixels and the colour
// factor from canvas groups.
class UiDrawContext {
  public:
    UiDrawContext(render::UiDrawList& list, const Rect& rect, const glm::mat4& toScreen, float alpha,
                  float pixelScale)
        : list_(list), rect_(rect), toScreen_(toScreen), alpha_(alpha), pixelScale_(pixelScale) {}
    const Rect& GetRect() const { return rect_; }
    float Alpha() const { return alpha_; }
    // Screen pixels per local unit, for sharp text.
    float PixelScale() const { return pixelScale_; }
    // A quad given by its local corners min/max (axis-aligned in local space).
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
              const render::Texture* texture);
    // Any four local points, counter-clockwise.
    void Polygon(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
                 const render::Texture* texture);

  private:
    render::UiDrawList& list_;
    Rect rect_;
    glm::mat4 toScreen_;
    float alpha_;
    float pixelScale_;
};

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    virtual void Populate(UiDrawContext& ctx) = 0;
    // The size the content would like (for layout groups); negative means none.
    virtual glm::vec2 PreferredSize() { return {-1.0f, -1.0f}; }

    // Multiplies the colour (a selectable's state transition).
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    glm::vec4 Tint() const { return tint_; }
    glm::vec4 EffectiveColor(float groupAlpha) const;

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  private:
    glm::vec4 tint_{1.0f};
};

}  // namespace engine::ui
