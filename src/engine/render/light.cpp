/*
 * Tracks enabled lights in a shared ActiveSet and turns the front one into plain data for the
 * frame. Enabling adds a light to the set, and disabling or destroying it takes it out.
 */
#include "engine/render/light.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/render/active_set.h"

namespace engine::render {
// Also removes here, so the set keeps no pointer to a destroyed light.
Light::~Light() { ActiveSet<Light>::Of().Remove(this); }
void Light::OnEnable() { ActiveSet<Light>::Of().Add(this); }
void Light::OnDisable() { ActiveSet<Light>::Of().Remove(this); }

Light* Light::Active() {
    return ActiveSet<Light>::Of().Items().empty() ? nullptr : ActiveSet<Light>::Of().Items().front();
}

// The colour's alpha is dropped, and ambient is not part of the result, so it must be read from
// the light itself.
DirectionalLight Light::Data() const {
    DirectionalLight d;
    d.direction = GetTransform().Forward();
    d.color = glm::vec3(color);
    d.intensity = intensity;
    d.shadows = shadows;
    d.shadowStrength = shadowStrength;
    d.shadowDistance = shadowDistance;
    return d;
}

void Light::Load(const nlohmann::json& fields, LoadContext&) {
    // Static, so the table is built once, on the first load.
    static const FieldTable<Light> table{{"color", &Light::color, FieldShape::Color},
                                         {"intensity", &Light::intensity},
                                         {"shadows", &Light::shadows},
                                         {"shadowStrength", &Light::shadowStrength},
                                         {"shadowDistance", &Light::shadowDistance},
                                         {"ambient", &Light::ambient, FieldShape::Color}};
    table.Read(fields, *this);
}

}  // namespace engine::render
