#pragma once
// An axis-aligned box. An empty box (min > max) grows to the first point it encapsulates.
#include <glm/glm.hpp>
#include <limits>

namespace engine::render {

struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds FromCenterSize(glm::vec3 center, glm::vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    bool Empty() const { return min.x > max.x; }
    glm::vec3 Center() const { return Empty() ? glm::vec3(0) : (min + max) * 0.5f; }
    glm::vec3 Size() const { return Empty() ? glm::vec3(0) : max - min; }
    glm::vec3 Extents() const { return Size() * 0.5f; }
    void Encapsulate(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        if (b.Empty()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    // The box around this one after a transform (all eight corners).
    Bounds Transformed(const glm::mat4& m) const {
        Bounds out;
        if (Empty()) return out;
        for (int i = 0; i < 8; ++i) {
            glm::vec3 c{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
            out.Encapsulate(glm::vec3(m * glm::vec4(c, 1.0f)));
        }
        return out;
    }
};

}  // namespace engine::render
