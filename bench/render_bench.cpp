// CPU cost of one presented frame: gathering 100 mesh renderers and a canvas of 200 widgets
// (50 of them texts, 5 of which change every frame) into a RenderFrame, then submitting it to
// the GL renderer on an offscreen llvmpipe context. Times are the main thread's CPU time; the
// GPU work (llvmpipe's raster threads) is waited for outside the timed region.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/light.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_frame.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::GameObject;
namespace render = engine::render;
namespace ui = engine::ui;

// Builds a fixed scene once, then replays the per-frame gathering on demand. The constructor fills
// an engine scene and a canvas and runs one engine frame; Build can then be called repeatedly,
// rewriting a few texts and refilling the caller's frame. The screen size, the UI system and the
// log sinks are reached through static calls, so the destructor resets the UI and the log for the
// next benchmark.
class BenchScene {
  public:
    BenchScene() {
        engine::Log::ClearSinks();
        engine_ = std::make_unique<engine::Engine>();
        engine_->Scenes().CreateScene("Bench");
        render::Screen::SetSize(720, 1280);
        auto& camera = GameObject::Create("Camera");
        camera.GetTransform().SetPosition({0, 8, -14});
        camera.GetTransform().LookAt({0, 0, 0});
        camera.AddComponent<render::Camera>();
        GameObject::Create("Sun").AddComponent<render::Light>().GetTransform().SetLocalEulerAngles(
            {50, -30, 0});

        std::shared_ptr<render::Material> materials[5];
        for (int m = 0; m < 5; ++m)
            materials[m] = render::Material::Lit({0.2f * m, 0.5f, 1.0f - 0.2f * m, 1});
        // Mesh alternates with i % 2 and material cycles with i % 5, so there are ten mesh and
        // material pairs with ten objects each.
        for (int i = 0; i < 100; ++i) {
            auto& o = GameObject::Create("Box " + std::to_string(i));
            // Ten columns by ten rows centred on the origin: i = 37 is column 7, row 3, giving x =
            // 3.75 and z = -2.25. The integer division i / 10 picks the row.
            o.GetTransform().SetPosition({(i % 10 - 4.5f) * 1.5f, 0.5f, (i / 10 - 4.5f) * 1.5f});
            o.AddComponent<render::MeshFilter>().sharedMesh = render::BuiltinMesh(i % 2 ? "Box" : "Sphere");
            o.AddComponent<render::MeshRenderer>().SetSharedMaterial(materials[i % 5]);
        }

        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<ui::RectTransform>();
        canvas.AddComponent<ui::Canvas>();
        auto panel = ui::Sprite::Load("UI/Sprites/panel.png", {16, 16, 16, 16});
        for (int i = 0; i < 200; ++i) {
            auto& o = GameObject::Create("Widget " + std::to_string(i), &canvas.GetTransform());
            auto& rt = o.AddComponent<ui::RectTransform>();
            rt.anchorMin = rt.anchorMax = {0, 0};
            rt.sizeDelta = {120, 40};
            // Five columns and forty rows: x runs from 70 to 630 and y from 30 to 1200, within the
            // 720 x 1280 screen. Rows are 30 apart but widgets are 40 high, so neighbouring rows
            // overlap by 10.
            rt.anchoredPosition = {70.0f + (i % 5) * 140.0f, 30.0f + (i / 5) * 30.0f};
            if (i % 4 == 0) {
                auto& text = o.AddComponent<ui::Text>();
                text.SetText("Label <color=#FFD23F>" + std::to_string(i) + "</color>");
                text.fontSize = 24;
                texts_.push_back(&text);
            } else {
                auto& image = o.AddComponent<ui::Image>();
                image.sprite = panel;
                // Of the 150 images, the 50 whose index divides by 3 are Simple and the other 100
                // are Sliced.
                image.type = i % 3 ? ui::ImageType::Sliced : ui::ImageType::Simple;
            }
        }
        engine_->Step();
    }
    ~BenchScene() {
        // The UI system is reset while the engine still exists, and the log comes back last, so
        // messages logged during teardown stay silent.
        ui::UiSystem::Reset();
        engine_.reset();
        engine::Log::ResetToDefault();
    }

    // What the presentation does on the CPU each frame before the draw calls.
    void Build(render::RenderFrame& frame) {
        ++frame_;
        // Needs at least five entries in texts_. The number grows by 7 per frame, so each string
        // differs from the one before: the first frame shows 7 to 11, the second 14 to 18.
        for (int k = 0; k < 5; ++k) texts_[k]->SetText("Score " + std::to_string(frame_ * 7 + k));
        frame.Clear();
        render::BuildSceneFrame(frame);
        ui::UiSystem::Draw(frame.ui);
    }

  private:
    std::unique_ptr<engine::Engine> engine_;
    // Non-owning pointers to the text components, usable only while their objects live in the
    // engine's scene.
    std::vector<ui::Text*> texts_;
    uint64_t frame_ = 0;
};

void BM_BuildFrame100Meshes200Widgets(benchmark::State& state) {
    BenchScene scene;
    render::RenderFrame frame;
    for (auto _ : state) {
        scene.Build(frame);
        benchmark::DoNotOptimize(frame.ui.vertices.data());
    }
    // Taken from the last frame built, not summed over the iterations.
    state.counters["items"] = static_cast<double>(frame.items.size());
    state.counters["ui_quads"] = static_cast<double>(frame.ui.QuadCount());
}
BENCHMARK(BM_BuildFrame100Meshes200Widgets)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSubmitFrameGl(benchmark::State& state) {
    render::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    std::unique_ptr<render::GlWindow> window;
    try {
        window = std::make_unique<render::GlWindow>(options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    {
        // This inner scope destroys the frame, the scene and the renderer before the window, so
        // its context outlives them.
        render::GlRenderer renderer;
        BenchScene scene;
        render::RenderFrame frame;
        for (auto _ : state) {
            scene.Build(frame);
            renderer.Render(frame, {720, 1280});
            state.PauseTiming();
            // Without this wait, unfinished drawing could pile up and slow later iterations' GL
            // calls.
            glFinish();
            state.ResumeTiming();
        }
        state.counters["draw_calls"] = static_cast<double>(renderer.Stats().drawCalls);
    }
}
BENCHMARK(BM_BuildAndSubmitFrameGl)->Unit(benchmark::kMicrosecond);

}  // namespace
