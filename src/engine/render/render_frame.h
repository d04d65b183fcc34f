#pragma once
// One frame's worth of drawing, gathered from the scene on the CPU and handed to a renderer.
// Pointers refer to meshes, materials and blocks owned by components; they stay valid for the
// frame. A null renderer ignores it, the GL renderer draws it.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

namespace engine::render {

class Mesh;
class Material;
class PropertySet;
class Texture;

struct DrawItem {
    const Mesh* mesh = nullptr;
    uint32_t submesh = 0;
    const Material* material = nullptr;
    const PropertySet* block = nullptr;  // per-renderer overrides, or null
    glm::mat4 model{1.0f};
    // Skinned items: world-space skin matrices (joint world x inverse bind); model is then ignored.
    std::span<const glm::mat4> bones;
    uint32_t layerMask = 1;
    bool castShadows = true;
};

struct OutlineItem {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    std::span<const glm::mat4> bones;
    glm::vec4 color{1.0f};
    float width = 0.03f;        // world units
    glm::vec4 fillColor{0.0f};  // blended over the surface; alpha 0 = no fill
    uint32_t layerMask = 1;
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec4 viewport{0, 0, 1, 1};  // normalised x, y, width, height; origin bottom left
    std::optional<glm::vec4> clearColor = glm::vec4(0.1f, 0.1f, 0.12f, 1.0f);  // none: keep the colour
    bool clearDepth = true;
    uint32_t cullingMask = 0xffffffffu;
    float nearClip = 0.1f;
    float farClip = 100.0f;
    float fieldOfView = 60.0f;  // degrees, vertical
};

struct DirectionalLight {
    glm::vec3 direction{0.3f, -1.0f, 0.4f};  // where the light travels
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.6f;
    float shadowDistance = 25.0f;
};

struct ParticleQuad {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // radians, in the view plane
};

struct ParticleBatch {
    const Material* material = nullptr;  // texture, colour and blend; null = soft white dots, additive
    std::span<const ParticleQuad> quads;
    uint32_t layerMask = 1;
};

// One point of a ribbon: a camera-facing strip drawn through the points in order.
struct RibbonPoint {
    glm::vec3 position{0.0f};
    float width = 0.1f;  // world units across the strip
    glm::vec4 color{1.0f};
};

// Additive, soft across its width, drawn with the transparent pass (depth tested, not written).
struct RibbonStrip {
    std::span<const RibbonPoint> points;
    uint32_t layerMask = 1;
};

struct LineVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// Screen-space quads, in framebuffer pixels with the origin at the bottom left.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct UiBatch {
    const Texture* texture = nullptr;   // null = white
    std::optional<glm::ivec4> scissor;  // x, y, width, height in pixels
    std::vector<uint32_t> indices;
    glm::vec4 bounds{0};  // min x, min y, max x, max y of its quads
};

// The UI's quads in drawing order, batched by texture. A quad joins an earlier batch of its
// texture when nothing drawn since overlaps it, so the picture is the same as drawing every
// quad in order, with a handful of draw calls instead of one per widget.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    // Appends a quad (four corners in order around it).
    void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color, const Texture* texture,
                 std::optional<glm::ivec4> scissor = std::nullopt);
    size_t QuadCount() const { return vertices.size() / 4; }
};

struct RenderFrame {
    std::vector<CameraView> cameras;  // drawn in order
    std::optional<DirectionalLight> light;
    glm::vec3 ambient{0.35f, 0.37f, 0.42f};
    std::vector<DrawItem> items;
    std::vector<OutlineItem> outlines;
    std::vector<ParticleBatch> particles;
    std::vector<RibbonStrip> ribbons;
    std::vector<LineVertex> lines;  // pairs of points
    UiDrawList ui;

    void Clear() {
        cameras.clear();
        light.reset();
        items.clear();
        outlines.clear();
        particles.clear();
        ribbons.clear();
        lines.clear();
        ui.Clear();
    }
};

}  // namespace engine::render
