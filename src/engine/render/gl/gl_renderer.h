#pragma once
// The OpenGL 3.3 core renderer. Per camera, in order: shadow map (first camera only), opaque
// items front to back, outlines, transparent items back to front, particles, ribbons, debug lines; then
// the UI over everything. Needs a current context for its whole life.
#include <array>
#include <memory>

#include "engine/render/gl/gl_overlay.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"

namespace engine::render {

class GlRenderer final : public IRenderDevice {
  public:
    GlRenderer();
    ~GlRenderer() override;

    void Render(const RenderFrame& frame, glm::ivec2 framebufferSize) override;
    std::optional<Image> ReadPixels() override;
    bool DrawsPixels() const override { return true; }
    const RenderStats& Stats() const override { return stats_; }
    GpuCache& Cache() { return cache_; }

  private:
    enum class Pass { Lit, Unlit, Outline, Flat, ShadowCaster, Dissolve, Frost, Count };
    static Pass PassOf(ShaderKind shader);
    enum class Variant { Plain, Skinned, Instanced, Count };
    ShaderProgram& Surface(Pass pass, Variant variant);
    // Runs of items that one instanced draw can take: same mesh, submesh and material, no
    // block, not skinned. Calls draw(first, count) for each run of the sorted list.
    template <typename F>
    static void ForEachRun(const std::vector<const render::DrawItem*>& items, bool compareMaterial, F&& draw);
    void DrawInstanced(const Mesh& mesh, uint32_t submesh, std::span<const render::DrawItem* const> items);
    void RenderShadowMap(const RenderFrame& frame);
    void RenderCamera(const RenderFrame& frame, const CameraView& camera);
    void DrawItem(const RenderFrame& frame, const CameraView& camera, const render::DrawItem& item);
    void DrawOutline(const CameraView& camera, const OutlineItem& item);
    void UseProgram(ShaderProgram& program, const RenderFrame& frame, const CameraView& camera);
    void BindParameters(const ShaderProgram& program, const Material& material, const PropertySet* block);
    void DrawMesh(const Mesh& mesh, uint32_t submesh, const glm::mat4& model,
                  std::span<const glm::mat4> bones, ShaderProgram& program);

    GpuCache cache_;
    GlOverlay overlay_;
    std::array<std::unique_ptr<ShaderProgram>,
               static_cast<size_t>(Pass::Count) * static_cast<size_t>(Variant::Count)>
        surfaces_;
    GlBuffer instanceBuffer_;
    std::vector<glm::mat4> instanceModels_;
    GlTexture shadowMap_;
    GlFramebuffer shadowFramebuffer_;
    int shadowSize_ = 2048;
    glm::mat4 shadowMatrix_{1.0f};
    bool shadowsThisFrame_ = false;
    glm::ivec2 framebufferSize_{0};
    const ShaderProgram* currentProgram_ = nullptr;
    uint64_t passStamp_ = 0;
    std::unordered_map<const ShaderProgram*, uint64_t> programStamps_;
    RenderStats stats_;
};

}  // namespace engine::render
