/*
 * Turns debug shapes into one shared list of coloured line segments and copies them into a render
 * frame. Rays, boxes and spheres all end in Line, which ignores them while drawing is disabled.
 * Submit both fills the frame and removes the lines whose time is over.
 */
#include "engine/render/debug_draw.h"

#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/core/time.h"

namespace engine::render {
namespace {

struct TimedLine {
    LineVertex a, b;
    double until;  // unscaled time; negative: next frame only
};

struct Lines {
    std::vector<TimedLine> lines;
    bool enabled = true;
};

Lines& State() {
    static Lines state;
    return state;
}

}  // namespace

void DebugDraw::Line(glm::vec3 from, glm::vec3 to, glm::vec4 color, double duration) {
    auto& s = State();
    if (!s.enabled) return;
    // A duration of zero or less is stored as -1, which Submit reads as next frame only. At
    // unscaled time 10 a duration of 2 gives 12.
    s.lines.push_back({{from, color}, {to, color}, duration > 0 ? Time::UnscaledTime() + duration : -1.0});
}

void DebugDraw::Ray(glm::vec3 from, glm::vec3 direction, glm::vec4 color, double duration) {
    Line(from, from + direction, color, duration);
}

void DebugDraw::WireBox(const Bounds& box, glm::vec4 color, double duration) {
    if (box.Empty()) return;
    auto corner = [&](int i) {
        return glm::vec3{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                         i & 4 ? box.max.z : box.min.z};
    };
    // Bits 1, 2 and 4 of a corner number pick max over min on x, y and z. Joining a corner only to
    // those with one more bit set draws the 12 edges once, such as 0 to 1, 2 and 4.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) Line(corner(i), corner(i | bit), color, duration);
}

void DebugDraw::WireSphere(glm::vec3 center, float radius, glm::vec4 color, double duration) {
    constexpr int Segments = 24;
    // One circle around each axis, 72 lines in all.
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < Segments; ++i) {
            auto point = [&](int k) {
                float a = glm::two_pi<float>() * static_cast<float>(k) / Segments;
                glm::vec3 p(0);
                p[(axis + 1) % 3] = std::cos(a) * radius;
                p[(axis + 2) % 3] = std::sin(a) * radius;
                return center + p;
            };
            Line(point(i), point(i + 1), color, duration);
        }
    }
}

void DebugDraw::SetEnabled(bool enabled) {
    State().enabled = enabled;
    // Submit does not check the flag, so stored lines have to go here.
    if (!enabled) Clear();
}

bool DebugDraw::Enabled() { return State().enabled; }

void DebugDraw::Submit(RenderFrame& frame, double now) {
    auto& lines = State().lines;
    std::erase_if(lines, [now](const TimedLine& l) { return l.until >= 0 && l.until < now; });
    for (const auto& l : lines) {
        frame.lines.push_back(l.a);
        frame.lines.push_back(l.b);
    }
    // Lines without a duration were for this frame only.
    std::erase_if(lines, [](const TimedLine& l) { return l.until < 0; });
}

void DebugDraw::Clear() { State().lines.clear(); }

size_t DebugDraw::LineCount() { return State().lines.size(); }

}  // namespace engine::render
