/*
 * Streams freshly built vertices to the GPU and draws them on top of the surfaces already
 * rendered. Particles and ribbons build quads in the same two CPU vectors and share a program, a
 * buffer and UploadSoftQuads, so one must finish drawing before the other starts. Lines and UI
 * upload the caller's vertices directly. The particle, ribbon and line passes leave depth writes
 * off for the caller to restore, while the UI pass turns depth testing and writing back on itself.
 */
#include "engine/render/gl/gl_overlay.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/math_util.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine::render {

// An attribute's place in the list is its shader location. The element buffer binding is stored in
// the vertex array, so it is bound while the array is bound and needs no rebinding in Upload.
// Needs a current GL context.
StreamBuffer::StreamBuffer(size_t stride, std::vector<Attribute> attributes, bool indexed)
    : vao_(GenVertexArray()), vertices_(GenBuffer()) {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    for (GLuint i = 0; i < attributes.size(); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    if (indexed) {
        indices_ = GlBuffer(GenBuffer());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    }
    glBindVertexArray(0);
}

// Leaves the vertex array bound, so the caller can draw at once. Pass indices only to a buffer
// built with indexed set; otherwise its vertex array has no element buffer to fill.
void StreamBuffer::Upload(const void* vertices, size_t bytes, const uint32_t* indices, size_t indexCount) {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
    if (indices) {
        auto size = static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, size, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, size, indices);
    }
}

// The attribute order fixes the locations the shaders must use: for particles, position is 0, uv
// is 1 and color is 2.
GlOverlay::GlOverlay()
    : particleProgram_("Particles", shader_sources::ParticleVertex, shader_sources::ParticleFragment),
      lineProgram_("Lines", shader_sources::LineVertex, shader_sources::LineFragment),
      uiProgram_("UI", shader_sources::UiVertex, shader_sources::UiFragment),
      particleBuffer_(sizeof(ParticleVertex),
                      {{3, offsetof(ParticleVertex, position)},
                       {2, offsetof(ParticleVertex, uv)},
                       {4, offsetof(ParticleVertex, color)}},
                      true),
      lineBuffer_(sizeof(LineVertex), {{3, offsetof(LineVertex, position)}, {4, offsetof(LineVertex, color)}},
                  false),
      uiBuffer_(
          sizeof(UiVertex),
          {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)}, {4, offsetof(UiVertex, color)}},
          true) {}

GlOverlay::~GlOverlay() = default;

int GlOverlay::DrawParticles(const std::vector<ParticleBatch>& batches, const CameraView& camera,
                             GpuCache& cache) {
    // Quads face the camera: its right and up axes in world space.
    glm::mat4 cameraToWorld = glm::inverse(camera.view);
    glm::vec3 right(cameraToWorld[0]), up(cameraToWorld[1]);
    particleVertices_.clear();
    particleIndices_.clear();
    // first and count are in indices, not bytes or quads.
    struct Range {
        const ParticleBatch* batch;
        size_t first, count;
    };
    std::vector<Range> ranges;
    for (const auto& batch : batches) {
        if (!(batch.layerMask & camera.cullingMask) || batch.quads.empty()) continue;
        Range range{&batch, particleIndices_.size(), 0};
        for (const auto& q : batch.quads) {
            // r and u are the half extents of the quad, turned in the camera plane. With size 2
            // and rotation 0 they equal right and up; at a quarter turn r becomes up and u becomes
            // minus right.
            float c = std::cos(q.rotation) * q.size * 0.5f, s = std::sin(q.rotation) * q.size * 0.5f;
            glm::vec3 r = right * c + up * s, u = up * c - right * s;
            auto base = static_cast<uint32_t>(particleVertices_.size());
            particleVertices_.push_back({q.position - r - u, {0, 0}, q.color});
            particleVertices_.push_back({q.position + r - u, {1, 0}, q.color});
            particleVertices_.push_back({q.position + r + u, {1, 1}, q.color});
            particleVertices_.push_back({q.position - r + u, {0, 1}, q.color});
            particleIndices_.insert(particleIndices_.end(),
                                    {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        range.count = particleIndices_.size() - range.first;
        ranges.push_back(range);
    }
    // Leaves before any GL state is touched when no batch is visible.
    if (ranges.empty()) return 0;
    UploadSoftQuads(camera);
    for (const auto& range : ranges) {
        const Material* m = range.batch->material;
        auto texture = m ? m->GetTexture(shader_props::MainTex) : nullptr;
        // Set for each batch, because an untextured batch before this one would leave the soft dot
        // on.
        glUniform1f(particleProgram_.Location("uSoftDot"), texture ? 0.0f : 1.0f);
        glm::vec4 tint = m ? m->GetColor(shader_props::Color, glm::vec4(1)) : glm::vec4(1);
        glUniform4fv(particleProgram_.Location("_Color"), 1, glm::value_ptr(tint));
        glBindTexture(GL_TEXTURE_2D, cache.Get(texture ? *texture : *Texture::White()));
        // A missing or opaque material falls back to additive blending.
        ApplyBlend(m && m->Blend() != BlendMode::Opaque ? m->Blend() : BlendMode::Additive);
        // The offset is in bytes: a batch that follows three quads has first 18 and starts at byte
        // 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(range.first * sizeof(uint32_t)));
    }
    glDisable(GL_BLEND);
    return static_cast<int>(ranges.size());
}

int GlOverlay::DrawRibbons(const std::vector<RibbonStrip>& ribbons, const CameraView& camera,
                           GpuCache& cache) {
    // All visible ribbons go into one index list and one draw call, which works because they share
    // the white texture, the tint and the blend mode. A ribbon needs two points to have a segment.
    particleVertices_.clear();
    particleIndices_.clear();
    const glm::vec3 cameraRight(glm::inverse(camera.view)[0]);
    for (const auto& ribbon : ribbons) {
        if (!(ribbon.layerMask & camera.cullingMask) || ribbon.points.size() < 2) continue;
        const auto& points = ribbon.points;
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec3 p = points[i].position;
            // The direction at a point runs from its previous to its next neighbour, which smooths
            // the bends. The two ends use their single neighbour.
            const glm::vec3 tangent =
                points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
            // Across the strip, in the plane that faces the camera; a segment pointing straight at
            // the camera has no such plane and takes the camera's right instead.
            glm::vec3 side = SafeNormalize(glm::cross(tangent, camera.position - p));
            if (side == glm::vec3(0.0f)) side = cameraRight;
            side *= points[i].width * 0.5f;
            auto base = static_cast<uint32_t>(particleVertices_.size());
            // u stays in the middle: the soft dot then fades with the distance from the centre line.
            particleVertices_.push_back({p - side, {0.5f, 0}, points[i].color});
            particleVertices_.push_back({p + side, {0.5f, 1}, points[i].color});
            // Joins this pair of vertices to the previous pair. At i = 1 with base 2 the triangles
            // are 0, 1, 3 and 0, 3, 2. The first point of a ribbon adds none, so separate ribbons
            // stay unconnected.
            if (i > 0)
                particleIndices_.insert(particleIndices_.end(),
                                        {base - 2, base - 1, base + 1, base - 2, base + 1, base});
        }
    }
    if (particleIndices_.empty()) return 0;
    UploadSoftQuads(camera);
    glBindTexture(GL_TEXTURE_2D, cache.Get(*Texture::White()));
    ApplyBlend(BlendMode::Additive);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particleIndices_.size()), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    return 1;
}

// Uploads the shared vectors and sets the state for both soft passes, but leaves the draw calls to
// them. DrawRibbons uses the white tint and soft dot set here; DrawParticles replaces them for
// each batch.
void GlOverlay::UploadSoftQuads(const CameraView& camera) {
    particleBuffer_.Upload(particleVertices_.data(), particleVertices_.size() * sizeof(ParticleVertex),
                           particleIndices_.data(), particleIndices_.size());
    glUseProgram(particleProgram_.Id());
    glm::mat4 vp = camera.projection * camera.view;
    glUniformMatrix4fv(particleProgram_.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(particleProgram_.Location("_MainTex"), 0);
    glUniform1f(particleProgram_.Location("uSoftDot"), 1.0f);
    glUniform4fv(particleProgram_.Location("_Color"), 1, glm::value_ptr(glm::vec4(1)));
    // Blended quads are still tested against the scene's depth but must not hide one another.
    // Culling is off because a ribbon's winding changes with its direction on screen.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
}

int GlOverlay::DrawLines(const std::vector<LineVertex>& lines, const CameraView& camera) {
    if (lines.size() < 2) return 0;
    lineBuffer_.Upload(lines.data(), lines.size() * sizeof(LineVertex));
    glUseProgram(lineProgram_.Id());
    glm::mat4 vp = camera.projection * camera.view;
    glUniformMatrix4fv(lineProgram_.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    ApplyBlend(BlendMode::Transparent);
    glDepthMask(GL_FALSE);
    // Rounds down to whole pairs: 5 vertices draw 2 lines.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 2 * 2));
    glDisable(GL_BLEND);
    return 1;
}

// Joins the indices of all batches into one upload, then draws each batch from its own part. No
// base vertex is added, so batch indices must count from the start of ui.vertices.
int GlOverlay::DrawUi(const UiDrawList& ui, glm::ivec2 screen, GpuCache& cache) {
    if (ui.batches.empty()) return 0;
    uiIndices_.clear();
    for (const auto& batch : ui.batches)
        uiIndices_.insert(uiIndices_.end(), batch.indices.begin(), batch.indices.end());
    uiBuffer_.Upload(ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex), uiIndices_.data(),
                     uiIndices_.size());
    glUseProgram(uiProgram_.Id());
    glUniform2f(uiProgram_.Location("uScreenSize"), static_cast<float>(screen.x),
                static_cast<float>(screen.y));
    glUniform1i(uiProgram_.Location("uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    ApplyBlend(BlendMode::Transparent);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    size_t first = 0;
    for (const auto& batch : ui.batches) {
        size_t count = batch.indices.size();
        first += count;
        if (count == 0) continue;
        if (batch.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor measures from the bottom left in pixels, so the batch must already hold
            // its rectangle in that form.
            glScissor(batch.scissor->x, batch.scissor->y, batch.scissor->z, batch.scissor->w);
        } else {
            // Otherwise the previous batch's rectangle would clip this one.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, cache.Get(batch.texture ? *batch.texture : *Texture::White()));
        // first is already past this batch, so its start is first - count. Batches of 6, 0 and 12
        // indices draw from bytes 0 and 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>((first - count) * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace engine::render
