#pragma once
// Lines for debug gizmos, drawn over the scene by every camera. A line with a duration stays
// that many seconds (unscaled); without one it shows for the next rendered frame only.
#include <glm/glm.hpp>

#include "engine/render/bounds.h"
#include "engine/render/render_frame.h"

namespace engine::render {

class DebugDraw {
  public:
    static void Line(glm::vec3 from, glm::vec3 to, glm::vec4 color = glm::vec4(1), double duration = 0.0);
    static void Ray(glm::vec3 from, glm::vec3 direction, glm::vec4 color = glm::vec4(1),
                    double duration = 0.0);
    static void WireBox(const Bounds& box, glm::vec4 color = glm::vec4(1), double duration = 0.0);
    static void WireSphere(glm::vec3 center, float radius, glm::vec4 color = glm::vec4(1),
                           double duration = 0.0);
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Appends the live lines to the frame and forgets expired ones; now is unscaled time.
    static void Submit(RenderFrame& frame, double now);
    static void Clear();
    static size_t LineCount();
};

}  // namespace engine::render
