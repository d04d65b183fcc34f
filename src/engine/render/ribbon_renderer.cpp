/*
 * Turns lists of points into camera-facing strips for the frame. Submit measures each line, then
 * has PointAt blend width and colour by the distance covered so far. The finished points stay in
 * built_, because the frame only refers to them.
 */
#include "engine/render/ribbon_renderer.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/render/active_set.h"

namespace engine::render {

RibbonRenderer::~RibbonRenderer() { ActiveSet<RibbonRenderer>::Of().Remove(this); }
void RibbonRenderer::OnEnable() { ActiveSet<RibbonRenderer>::Of().Add(this); }
void RibbonRenderer::OnDisable() { ActiveSet<RibbonRenderer>::Of().Remove(this); }
const std::vector<RibbonRenderer*>& RibbonRenderer::AllRibbons() {
    return ActiveSet<RibbonRenderer>::Of().Items();
}

// Here t runs from 0 at the line's start to 1 at its end. The component's alpha scales opacity on
// top of the blended colour, and widthScale adjusts one line's width without touching the others.
RibbonPoint RibbonRenderer::PointAt(const Line& line, const glm::vec3& position, float t) const {
    glm::vec4 color = glm::mix(startColor, endColor, t);
    color.a *= alpha;
    return {position, glm::mix(startWidth, endWidth, t) * line.widthScale, color};
}

void RibbonRenderer::Submit(RenderFrame& frame) {
    if (alpha <= 0.0f) return;
    // Sized before the loop, since growing it later could move buffers that the frame's spans
    // already point to.
    built_.resize(lines.size());
    const uint32_t layerMask = 1u << (GetGameObject().Layer() & 31);
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& points = lines[i].points;
        auto& out = built_[i];
        out.clear();
        if (points.size() < 2) continue;
        float length = 0.0f;
        for (size_t p = 1; p < points.size(); ++p) length += glm::distance(points[p - 1], points[p]);
        float along = 0.0f;
        for (size_t p = 0; p < points.size(); ++p) {
            if (p > 0) along += glm::distance(points[p - 1], points[p]);
            // Blending by distance rather than index keeps the gradient even when points are
            // unevenly spaced: points at 0, 1 and 4 units get 0, 0.25 and 1. If all points
            // coincide, the length is 0 and each gets 0, which avoids dividing by zero.
            out.push_back(PointAt(lines[i], points[p], length > 0.0f ? along / length : 0.0f));
        }
        frame.ribbons.push_back({out, layerMask});
    }
}

void RibbonRenderer::Load(const nlohmann::json& fields, LoadContext&) {
    // The points themselves are not read from scene data; lines has to be filled by code.
    static const FieldTable<RibbonRenderer> table{
        {"startWidth", &RibbonRenderer::startWidth},
        {"endWidth", &RibbonRenderer::endWidth},
        {"startColor", &RibbonRenderer::startColor, FieldShape::Color},
        {"endColor", &RibbonRenderer::endColor, FieldShape::Color},
        {"alpha", &RibbonRenderer::alpha}};
    table.Read(fields, *this);
}

}  // namespace engine::render
