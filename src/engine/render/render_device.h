#pragma once
// What draws a RenderFrame: the GL renderer on a context, or the null renderer for logic-only
// runs (headless without screenshots), which draws nothing and needs no GL.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/render/image.h"
#include "engine/render/render_frame.h"

namespace engine::render {

struct RenderStats {
    uint64_t frames = 0;
    uint64_t drawCalls = 0;  // of the last frame
    uint64_t items = 0;      // draw items submitted in the last frame
};

class IRenderDevice {
  public:
    virtual ~IRenderDevice() = default;
    virtual void Render(const RenderFrame& frame, glm::ivec2 framebufferSize) = 0;
    // The pixels of the frame just rendered, top row first, alpha forced opaque; nothing when
    // the renderer does not draw.
    virtual std::optional<Image> ReadPixels() = 0;
    virtual bool DrawsPixels() const = 0;
    virtual const RenderStats& Stats() const = 0;
};

class NullRenderDevice final : public IRenderDevice {
  public:
    void Render(const RenderFrame& frame, glm::ivec2) override {
        ++stats_.frames;
        stats_.items = frame.items.size();
    }
    std::optional<Image> ReadPixels() override { return std::nullopt; }
    bool DrawsPixels() const override { return false; }
    const RenderStats& Stats() const override { return stats_; }

  private:
    RenderStats stats_;
};

}  // namespace engine::render
