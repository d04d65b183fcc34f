#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/render/active_set.h"
#include "engine/render/json_fields.h"

namespace engine::render {
namespace {
ActiveSet<Light>& Lights() {
    static ActiveSet<Light> set;
    return set;
}
}  // namespace

Light::~Light() { Lights().Remove(this); }
void Light::OnEnable() { Lights().Add(this); }
void Light::OnDisable() { Lights().Remove(this); }

Light* Light::Active() { return Lights().Items().empty() ? nullptr : Lights().Items().front(); }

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
    ReadColor(fields, "color", color);
    ReadField(fields, "intensity", intensity);
    ReadField(fields, "shadows", shadows);
    ReadField(fields, "shadowStrength", shadowStrength);
    ReadField(fields, "shadowDistance", shadowDistance);
    ReadColor(fields, "ambient", ambient);
}

}  // namespace engine::render
