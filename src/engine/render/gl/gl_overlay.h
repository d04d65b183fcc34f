#pragma once
// The passes drawn from vertices built every frame: particles, ribbons, debug lines and the UI.
#include <memory>
#include <vector>

#include "engine/render/gl/gl_handle.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/render_frame.h"

namespace engine::render {

class GpuCache;

// A vertex array over one buffer that is refilled every frame.
class StreamBuffer {
  public:
    struct Attribute {
        GLint size;
        size_t offset;
    };
    StreamBuffer(size_t stride, std::vector<Attribute> attributes, bool indexed);
    void Upload(const void* vertices, size_t bytes, const uint32_t* indices = nullptr, size_t indexCount = 0);
    void Bind() const { glBindVertexArray(vao_.Get()); }

  private:
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
};

class GlOverlay {
  public:
    GlOverlay();
    ~GlOverlay();
    // Each returns the number of draw calls it made.
    int DrawParticles(const std::vector<ParticleBatch>& batches, const CameraView& camera, GpuCache& cache);
    // Additive strips, soft across their width, facing the camera.
    int DrawRibbons(const std::vector<RibbonStrip>& ribbons, const CameraView& camera, GpuCache& cache);
    int DrawLines(const std::vector<LineVertex>& lines, const CameraView& camera);
    int DrawUi(const UiDrawList& ui, glm::ivec2 screen, GpuCache& cache);

  private:
    // Draws particleVertices_/particleIndices_ with the particle program, soft dots untextured.
    void UploadSoftQuads(const CameraView& camera);
    struct ParticleVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    ShaderProgram particleProgram_;
    ShaderProgram lineProgram_;
    ShaderProgram uiProgram_;
    StreamBuffer particleBuffer_;
    StreamBuffer lineBuffer_;
    StreamBuffer uiBuffer_;
    std::vector<ParticleVertex> particleVertices_;
    std::vector<uint32_t> particleIndices_;
    std::vector<uint32_t> uiIndices_;
};

}  // namespace engine::render
