/*
 * Brings up SDL video, a window and a GL 3.3 core context in one constructor. The order matters:
 * the driver is chosen before video starts, attributes are set before the window exists, and GL is
 * queried only once the context is current. A failure throws RenderError after destroying the raw
 * handles by hand, since the destructor does not run for a half-built object.
 */
#include "engine/render/gl/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/sdl_subsystem.h"
#include "engine/render/gl/mesa_pin.h"
#include "engine/render/render_error.h"

namespace engine::render {
namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

// Shrinks a portrait window that would not fit the usable screen area, keeping its shape.
glm::ivec2 FitToScreen(glm::ivec2 size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    // The 1.0 keeps small windows from growing. For 720x1280 on a usable 1280x800, height decides:
    // 0.95 * 800 / 1280 = 0.59375, giving 427x760.
    double scale = std::min({1.0, 0.95 * usable.w / size.x, 0.95 * usable.h / size.y});
    return {std::max(1, static_cast<int>(size.x * scale)), std::max(1, static_cast<int>(size.y * scale))};
}

}  // namespace

std::string ChooseVideoDriver(bool offscreen) {
    // The environment wins even over an offscreen request. The constructor then treats the window
    // as a desktop one unless the forced name is exactly "offscreen".
    if (const char* forced = std::getenv("SDL_VIDEODRIVER"); forced && *forced) return forced;
    if (offscreen || !HasDisplay()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return "offscreen";
    }
    return "";
}

// Held through video_, which is destroyed after the destructor body, so SDL video is still up when
// the window and context go. It also unwinds by itself when the constructor throws.
struct GlWindow::Video {
    platform::SdlSubsystem subsystem{SDL_INIT_VIDEO};
};

GlWindow::GlWindow(const WindowOptions& options) {
    std::string driver = ChooseVideoDriver(options.offscreen);
    offscreen_ = driver == "offscreen";
    video_ = std::make_unique<Video>();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    glm::ivec2 size{options.width, options.height};
    if (!offscreen_) size = FitToScreen(size);
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!offscreen_) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!window_) throw RenderError(SdlError("Could not create the window"));
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Copied before the window is destroyed, because further SDL calls may replace the error
        // text.
        std::string error = SdlError("Could not create an OpenGL 3.3 core context");
        SDL_DestroyWindow(window_);
        throw RenderError(error);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // epoxy reports the version as 10 * major + minor, so 33 means 3.3.
    if (epoxy_gl_version() < 33) {
        std::string error = "OpenGL 3.3 is needed; this context offers " + Description();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        throw RenderError(error);
    }
    PinMesaDriver();
    // -1 asks for adaptive vsync; where that is refused, plain vsync is used instead.
    if (options.vsync && !offscreen_ && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (offscreen_) SDL_GL_SetSwapInterval(0);
    if (options.fullscreen) SetFullscreen(true);
    Log::Info("Video: {} window {}x{}, {}", offscreen_ ? "offscreen" : "desktop", DrawableSize().x,
              DrawableSize().y, Description());
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::SetFullscreen(bool fullscreen) {
    if (offscreen_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Could not switch fullscreen: {}", SDL_GetError());
        return;
    }
    // Recorded only after SDL succeeds, so a failed switch can be tried again.
    fullscreen_ = fullscreen;
}

std::string GlWindow::Description() const {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return "OpenGL " + text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace engine::render
