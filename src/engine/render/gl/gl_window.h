#pragma once
// An SDL window with an OpenGL 3.3 core context. Without a display (or when asked to be
// headless) it uses SDL's offscreen driver, which makes an EGL pbuffer context on Mesa: the same
// code path as a desktop window, so headless screenshots show what a player would see.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::render {

struct WindowOptions {
    std::string title = "Rumpus";
    // The logical size; a window larger than the usable screen is scaled down keeping its shape.
    int width = 720;
    int height = 1280;
    bool fullscreen = false;
    bool vsync = true;
    // No visible window: the offscreen driver renders into a pbuffer of exactly width x height.
    bool offscreen = false;
};

class GlWindow {
  public:
    explicit GlWindow(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Size of the default framebuffer in pixels.
    glm::ivec2 DrawableSize() const;
    void Swap();
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const { return fullscreen_; }
    bool Offscreen() const { return offscreen_; }
    SDL_Window* Handle() const { return window_; }
    void* Context() const { return context_; }
    // "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe" for logs and bug reports.
    std::string Description() const;

  private:
    struct Video;
    std::unique_ptr<Video> video_;  // keeps SDL video up while the window lives
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool offscreen_ = false;
};

// Chooses SDL's video driver before video starts: offscreen when asked or when there is no display,
// unless SDL_VIDEODRIVER says otherwise. Returns the driver name chosen ("" = SDL's default).
std::string ChooseVideoDriver(bool offscreen);

}  // namespace engine::render
