#pragma once
// Draws a coloured rim around every renderer on its object, optionally tinting the body with a
// fill colour (the highlight of a model shown on a stand).
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/render_frame.h"

namespace engine::render {

class Outline final : public Component {
  public:
    ~Outline() override;
    static const std::vector<Outline*>& AllOutlines();

    glm::vec4 color{1.0f};
    float width = 0.03f;        // world units
    glm::vec4 fillColor{0.0f};  // alpha 0: no fill

    void Submit(RenderFrame& frame);
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
