/*
 * Registers enabled outlines in a shared set and turns them into outline items for a frame. Submit
 * takes geometry from the renderers on the same object, so the rim follows what they draw, skinned
 * or not. Each active renderer with a mesh yields one item, carrying this component's colours and
 * width.
 */
#include "engine/render/outline.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/render/active_set.h"
#include "engine/render/renderer.h"

namespace engine::render {
Outline::~Outline() { ActiveSet<Outline>::Of().Remove(this); }
void Outline::OnEnable() { ActiveSet<Outline>::Of().Add(this); }
void Outline::OnDisable() { ActiveSet<Outline>::Of().Remove(this); }
const std::vector<Outline*>& Outline::AllOutlines() { return ActiveSet<Outline>::Of().Items(); }

void Outline::Submit(RenderFrame& frame) {
    for (Renderer* renderer : GetGameObject().GetComponents<Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        RenderGeometry g = renderer->Geometry();
        if (!g.mesh) continue;
        OutlineItem item;
        item.mesh = g.mesh;
        item.model = g.model;
        // A view of the renderer's matrices, not a copy, so they must stay in place until the
        // frame is drawn.
        item.bones = g.bones;
        item.color = color;
        item.width = width;
        item.fillColor = fillColor;
        // Masking keeps the shift below 32: layer 5 gives 32, and layer 33 wraps to bit 1.
        item.layerMask = 1u << (GetGameObject().Layer() & 31);
        frame.outlines.push_back(item);
    }
}

void Outline::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<Outline> table{{"color", &Outline::color, FieldShape::Color},
                                           {"width", &Outline::width},
                                           {"fillColor", &Outline::fillColor, FieldShape::Color}};
    table.Read(fields, *this);
}

}  // namespace engine::render
