#pragma once
// The scene's directional light, and the ambient light that goes with it. With several enabled
// lights the first enabled one is used.
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/render/render_frame.h"

namespace engine::render {

class Light final : public Component {
  public:
    ~Light() override;
    // The light of the frame, or nothing when no light is enabled.
    static Light* Active();

    glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.75f;
    bool shadows = true;
    float shadowStrength = 0.6f;
    float shadowDistance = 25.0f;
    glm::vec4 ambient{0.38f, 0.4f, 0.46f, 1.0f};

    // Shines along the transform's forward axis.
    DirectionalLight Data() const;
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
