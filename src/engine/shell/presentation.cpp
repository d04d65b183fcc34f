/*
 * Joins window, input, drawing, sound and screenshots to the engine's frame. The constructor picks
 * a GL or a null device; Attach then hooks two callbacks into the frame. Input collects the
 * window's events and offers pointer events to the UI, and Render builds the frame, draws it,
 * saves due screenshots, draws the panel and swaps. The callbacks hold a pointer to the
 * Presentation, so it must stay alive while they can run.
 */
#include "engine/shell/presentation.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/anim/register_components.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/register_components.h"
#include "engine/camera/camera_system.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/debug/debug_panel.h"
#include "engine/fx/register_components.h"
#include "engine/input/keyboard.h"
#include "engine/input/pointer_device.h"
#include "engine/log/log.h"
#include "engine/model/model_builder.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/scene_frame.h"
#include "engine/render/screen.h"
#include "engine/ui/register_components.h"
#include "engine/ui/ui_system.h"

namespace engine::shell {
namespace {

using namespace engine::render;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Gives each pointer event to the UI first; the UI marks what it takes.
void RoutePointerToUi(input::PointerDevice& pointer) {
    for (auto& e : pointer.MutableEvents()) {
        switch (e.phase) {
            case input::PointerPhase::Press:
                e.overUi = ui::UiSystem::PointerDown(e.pointerId, e.position);
                break;
            case input::PointerPhase::Move:
                // A move goes by whether the UI captured the press, not by what lies under the
                // pointer now.
                e.overUi = ui::UiSystem::IsPressCaptured(e.pointerId);
                break;
            case input::PointerPhase::Release:
                // Asked before PointerUp handles the release, so the mark tells who held the press
                // until now.
                e.overUi = ui::UiSystem::IsPressCaptured(e.pointerId);
                ui::UiSystem::PointerUp(e.pointerId, e.position);
                break;
        }
    }
}

class Presentation final : public IPresentation {
  public:
    explicit Presentation(const PresentationOptions& options) : options_(options) {
        RegisterPresentationComponents();
        // A headless run still needs GL when pixels are wanted: with a screenshot path it gets an
        // offscreen window, with neither path nor drawHeadless the null device.
        bool wantsGl = !options.headless || !options.screenshotPath.empty() || options.drawHeadless;
        if (wantsGl) {
            WindowOptions w;
            w.title = options.title;
            w.width = options.width;
            w.height = options.height;
            w.fullscreen = options.fullscreen;
            w.vsync = options.vsync && !options.headless;
            w.offscreen = options.headless;
            // The window brings the GL context, so it must exist before the renderer and the
            // panel.
            window_ = std::make_unique<GlWindow>(w);
            device_ = std::make_unique<GlRenderer>();
            if (options.debugPanel && !window_->Offscreen())
                panel_ = std::make_unique<debug::DebugPanel>(window_->Handle(), window_->Context());
            glm::ivec2 size = window_->DrawableSize();
            Screen::SetSize(size.x, size.y);
        } else {
            device_ = std::make_unique<NullRenderDevice>();
            Screen::SetSize(options.width, options.height);
        }
        if (options.audio) audio_ = std::make_unique<audio::AudioDevice>(options.headless);
        if (!options.screenshotPath.empty()) optionShot_ = options.screenshotPath;
    }

    ~Presentation() override {
        // GL objects go before the context that made them.
        panel_.reset();
        device_.reset();
        window_.reset();
    }

    void Attach(Engine& engine) override {
        input_ = engine.AddStageCallback(
            FrameStage::Input, "presentation input", [this] { Input(); }, -1000);
        render_ = engine.AddStageCallback(
            FrameStage::Render, "presentation render", [this] { Render(); }, 1000);
    }

    bool DrawsPixels() const override { return device_->DrawsPixels(); }
    IRenderDevice& Device() override { return *device_; }
    input::PointerDevice& Pointer() override { return pointer_; }
    void RequestScreenshot(std::string path) override { requestedShots_.push_back(std::move(path)); }
    bool ScreenshotWritten() const override { return written_; }

  private:
    void Input() {
        frameStart_ = Clock::now();
        // Keyboard and pointer start their frame before polling, so the events read below count
        // for this frame.
        input::Keyboard::BeginFrame();
        pointer_.BeginFrame(Time::FrameCount());
        if (window_) PollEvents();
        RoutePointerToUi(pointer_);
    }

    void PollEvents() {
        SDL_Event event;
        // SDL gives mouse positions in window units, while the screen is measured in pixels, so
        // the pointer gets both sizes: with widths of 720 and 1440, x = 100 is pixel 200.
        glm::ivec2 windowSize{0}, drawable = window_->DrawableSize();
        SDL_GetWindowSize(window_->Handle(), &windowSize.x, &windowSize.y);
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) Application::Quit(0);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Updated inside the loop, so events queued after the resize are placed by the new
                // sizes.
                drawable = window_->DrawableSize();
                SDL_GetWindowSize(window_->Handle(), &windowSize.x, &windowSize.y);
                Screen::SetSize(drawable.x, drawable.y);
            }
            if (panel_ && panel_->HandleEvent(event)) continue;
            // Without the repeat test, holding F11 would keep toggling. The event goes on to the
            // keyboard as well.
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
                window_->SetFullscreen(!window_->Fullscreen());
            if (input::Keyboard::HandleSdlEvent(event)) continue;
            pointer_.HandleSdlEvent(event, windowSize, drawable);
        }
    }

    void Render() {
        auto renderStart = Clock::now();
        if (device_->DrawsPixels()) {
            glm::ivec2 size = window_->DrawableSize();
            // The frame is kept between calls and building adds to it, so the last frame's content
            // must go first.
            frame_.Clear();
            BuildSceneFrame(frame_);
            ui::UiSystem::Draw(frame_.ui);
            device_->Render(frame_, size);
            // Before the panel and the swap: the panel stays out of the picture, and the back
            // buffer is undefined after a swap.
            TakeScreenshot();
        } else if ((optionShot_ || !requestedShots_.empty()) && !warned_) {
            Log::Warning("No screenshot without a renderer");
            warned_ = true;
        }
        // Taken before the panel draws and the window swaps, so those count only in the full frame
        // time. With frameStart_ at 0, renderStart at 4, renderEnd at 7 and the last end at -9,
        // the panel gets 4, 3 and 16 ms.
        auto renderEnd = Clock::now();
        if (panel_) {
            panel_->Timings().Record(static_cast<float>(Ms(renderStart - frameStart_)),
                                     static_cast<float>(Ms(renderEnd - renderStart)),
                                     static_cast<float>(Ms(renderEnd - lastFrameEnd_)));
            panel_->Draw();
        }
        lastFrameEnd_ = renderEnd;
        if (window_) window_->Swap();
    }

    // The shots asked for this frame, and the command line's once its frame has come, from one
    // reading of the pixels.
    void TakeScreenshot() {
        // At or after the frame, not only on it, so a reading that returns nothing is tried again
        // next frame with the shots still queued.
        const bool optionDue = optionShot_ && Time::FrameCount() >= options_.screenshotFrame;
        if (!optionDue && requestedShots_.empty()) return;
        auto image = device_->ReadPixels();
        if (!image) return;
        auto shots = std::move(requestedShots_);
        requestedShots_.clear();
        if (optionDue) shots.push_back(*optionShot_);
        for (const auto& shot : shots) {
            // Caught per shot, so one bad path does not lose the others.
            try {
                SavePng(*image, shot);
                Log::Info("Screenshot of frame {} written to {}", Time::FrameCount(), shot);
                if (optionDue && shot == *optionShot_) written_ = true;
            } catch (const std::exception& e) {
                Log::Error("Screenshot failed: {}", e.what());
            }
        }
        // Dropped after a failed save too, so it is not tried again.
        if (optionDue) optionShot_.reset();
    }

    PresentationOptions options_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<IRenderDevice> device_;
    std::unique_ptr<debug::DebugPanel> panel_;
    std::unique_ptr<audio::AudioDevice> audio_;
    input::PointerDevice pointer_;
    RenderFrame frame_;
    StageToken input_, render_;
    std::optional<std::string> optionShot_;
    std::vector<std::string> requestedShots_;
    bool written_ = false;
    bool warned_ = false;
    Clock::time_point frameStart_ = Clock::now();
    Clock::time_point lastFrameEnd_ = Clock::now();
};

}  // namespace

// Runs in the constructor before a window or device is made, so nothing registered here may need a
// GL context at this point.
void RegisterPresentationComponents() {
    render::RegisterComponents();
    ui::RegisterComponents();
    audio::RegisterComponents();
    model::RegisterModelHooks();
    anim::RegisterComponents();
    camera::RegisterComponents();
    fx::RegisterComponents();
}

std::unique_ptr<IPresentation> CreatePresentation(const PresentationOptions& options) {
    return std::make_unique<Presentation>(options);
}

}  // namespace engine::shell
