/*
 * Carries a graphic's shapes from local units to the frame's draw list. Quad expands into Polygon,
 * which moves the corners to the screen and adds them to the list. The group alpha is not applied
 * on this path, so Populate must put it into the colour, as EffectiveColor does.
 */
#include "engine/ui/graphic.h"

#include "engine/core/field_table.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"

namespace engine::ui {

void UiDrawContext::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                         const render::Texture* texture) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    Polygon(corners, uvs, color, texture);
}

void UiDrawContext::Polygon(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
                            const render::Texture* texture) {
    glm::vec2 screen[4];
    // Takes x and y without dividing by w, so toScreen must be an affine matrix.
    for (int i = 0; i < 4; ++i) screen[i] = glm::vec2(toScreen_ * glm::vec4(corners[i], 0, 1));
    list_.AddQuad(screen, uvs, color, texture);
}

glm::vec4 Graphic::EffectiveColor(float groupAlpha) const {
    glm::vec4 c = color * tint_;
    c.a *= groupAlpha;
    return c;
}

void Graphic::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<Graphic> table{{"color", &Graphic::color, FieldShape::Color},
                                           {"raycastTarget", &Graphic::raycastTarget}};
    table.Read(fields, *this);
}

}  // namespace engine::ui
