#pragma once
// What the player sees, hears and touches, in one piece for the app: the window or headless GL
// context (or no GL at all: headless without a screenshot uses the null renderer), the renderer,
// screenshots, the pointer and keyboard, the UI's share of the pointer, the audio device and the
// debug panel. Attach adds its frame-stage callbacks to the engine:
//   Input (first): SDL events -> debug panel, keyboard, pointer; pointer events -> UI.
//   Render (last): scene + UI -> renderer; the screenshot; the debug panel; buffer swap.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace engine {
class Engine;
}
namespace engine::input {
class PointerDevice;
}

namespace engine::render {
class IRenderDevice;
}

namespace engine::shell {

struct PresentationOptions {
    bool headless = false;
    std::string screenshotPath;    // empty: no screenshot
    bool drawHeadless = false;     // headless: render offscreen for screenshots asked for later
    uint64_t screenshotFrame = 1;  // the frame (engine frame count) to capture
    int width = 720;
    int height = 1280;
    std::string title = "Rumpus";
    bool fullscreen = false;
    bool vsync = true;
    bool audio = true;
    bool debugPanel = true;  // only with a window
};

class IPresentation {
  public:
    virtual ~IPresentation() = default;
    virtual void Attach(Engine& engine) = 0;
    // A GL context exists (window or offscreen).
    virtual bool DrawsPixels() const = 0;
    virtual render::IRenderDevice& Device() = 0;
    virtual input::PointerDevice& Pointer() = 0;
    // Captures the next rendered frame to a PNG file; every request of a frame gets that frame.
    virtual void RequestScreenshot(std::string path) = 0;
    // True once the screenshot asked for in the options has been written.
    virtual bool ScreenshotWritten() const = 0;
};

// Throws render::RenderError when a window or GL context is needed and cannot be made.
std::unique_ptr<IPresentation> CreatePresentation(const PresentationOptions& options);

// Registers the render, UI and audio component types (done by CreatePresentation too).
void RegisterPresentationComponents();

}  // namespace engine::shell
