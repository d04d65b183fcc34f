#pragma once
// Camera-facing strips through polylines in world space (trails, bolts, beams): each line gets
// its width and colour from where a point lies along it, from the start values to the end
// values, times the renderer's alpha. Additive and in the transparent pass; the null renderer
// draws nothing of it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_frame.h"

namespace engine::render {

class RibbonRenderer final : public Component {
  public:
    struct Line {
        std::vector<glm::vec3> points;
        float widthScale = 1.0f;  // a thinner branch beside the main line
    };

    ~RibbonRenderer() override;
    static const std::vector<RibbonRenderer*>& AllRibbons();

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float alpha = 1.0f;  // multiplies every colour: fading out without touching the lines
    std::vector<Line> lines;

    // The point of a line as drawn: t is its share of the line's length (0 start, 1 end).
    RibbonPoint PointAt(const Line& line, const glm::vec3& position, float t) const;
    void Submit(RenderFrame& frame);

    // Fields: the members above by name except lines, colours as colours.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::vector<RibbonPoint>> built_;  // kept for the frame that points into them
};

}  // namespace engine::render
