// The four windows of the level loop as a player sees them in the real game scene: the packaged
// content and modules, headless GL, the buttons pressed through the pointer and the level ended
// with the debug signals, a screenshot of each window and pixel probes on its buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_device.h"
#include "engine/log/log_sinks.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/image.h"
#include "engine/shell/presentation.h"
#include "engine/ui/rect_transform.h"
#include "game/core/framework/app_root.h"
#include "game/core/framework/module_hooks.h"
#include "game/core/framework/start_scene_loader.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "game/ui/window_action.h"
#include "game/wiring/flow/fader.h"
#include "game/wiring/flow/level_windows.h"
#include "support/scratch_dir.h"

namespace rumpus::wiring {
namespace {

using engine::render::Image;

// Runs the real game from the Splash scene and drives it through its own pointer and signals. The
// usual cycle in a test is WaitFor a window, Shoot it, then Tap or Dispatch to move on; each of
// these steps the engine itself, apart from Dispatch.
class LevelWindowsScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::AppRoot::ResetForTesting();
        core::StartSceneLoader::ResetForTesting();
        engine::Application::ResetQuit();
        dir_ = testing_support::ScratchDir("gl-level-windows");
        // Saved progress is wiped before Prefs are reloaded from the new path. The test ends by
        // checking the level number, which would depend on earlier runs if old data survived.
        std::filesystem::remove_all(dir_ / "data");
        engine::Application::SetPersistentDataPath(dir_ / "data");
        engine::Prefs::Reload();
        core::RegisterGameComponents();
        engine_ = std::make_unique<engine::Engine>();
        engine::shell::PresentationOptions options;
        options.headless = true;
        // A screenshot path is what makes a headless run draw at all; the pictures the test
        // examines are requested later by Shoot.
        options.screenshotPath = (dir_ / "first.png").string();
        options.audio = false;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(*engine_);
        input_ = std::make_unique<engine::input::InputSystem>(*engine_, &presentation_->Pointer());
        engine_->Scenes().LoadScene("Splash");
    }
    void TearDown() override {
        // Reverse order of creation: the input system was given the address of the presentation's
        // pointer, and all three were built on or attached to the engine.
        input_.reset();
        physics_.reset();
        presentation_.reset();
        engine_.reset();
        core::AppRoot::ResetForTesting();
        engine::Prefs::Reload();
    }

    template <class T>
    static T* Open() {
        // A window that is still playing its closing counts as not open, so WaitFor does not
        // return one that is about to vanish.
        auto* window = engine::GameObject::FindFirstInScenes<T>();
        return window && !window->IsClosing() ? window : nullptr;
    }
    // Runs until a T is open and the overlay clear, then lets its opening animation end.
    template <class T>
    T& WaitFor() {
        // Both conditions must hold in the same frame, within 3000 frames. A window that opens
        // under an opaque overlay would otherwise be photographed through it.
        EXPECT_TRUE(engine_->RunUntil(
            [] {
                auto* fader = engine::GameObject::FindFirstInScenes<Fader>();
                return Open<T>() && fader && fader->Alpha() == 0.0f;
            },
            3000));
        engine_->Run(30);
        // Looked up again because the window may have closed during those 30 frames. The function
        // returns a reference and so has no null to give back, and gtest's ASSERT macros need a
        // void function; the exception fails the test instead.
        T* window = Open<T>();
        if (!window) throw std::runtime_error("the window did not open");
        return *window;
    }
    Image Shoot(const std::string& name) {
        const auto path = dir_ / name;
        std::filesystem::remove(path);
        // The request is served by the next frame, so exactly one frame is run before loading. The
        // picture therefore shows the state one frame after the call.
        presentation_->RequestScreenshot(path.string());
        engine_->Run(1);
        return engine::render::LoadPng(path);
    }
    void Tap(glm::vec2 at) {
        // With the frame count at 100, the press is set for frame 101 and the release for 102;
        // running three frames covers both. The source acts in those two frames only, so it stays
        // idle during later taps.
        presentation_->Pointer().AddSource(std::make_shared<OneTap>(engine::Time::FrameCount() + 1, at));
        engine_->Run(3);
    }
    static glm::vec2 ButtonCenter(ui::Window& window, const std::string& action) {
        for (auto* a : window.GetGameObject().GetComponentsInChildren<ui::WindowAction>())
            if (a->action == action) {
                // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100,
                // 200) and (300, 280) give (200, 240).
                glm::vec2 corners[4];
                a->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
                return (corners[0] + corners[2]) * 0.5f;
            }
        // A missing button is recorded as a failure without stopping the test, and the caller
        // still gets a point to tap.
        ADD_FAILURE() << "no button " << action;
        return {};
    }
    template <class S>
    void Dispatch() {
        // The signal comes from the running game's own context, so the game's listeners hear it.
        // AppRoot must already be in a scene, which holds once a WaitFor has returned.
        auto* root = engine::GameObject::FindFirstInScenes<core::AppRoot>();
        root->Context()->InjectionBinder().GetInstance<S>()->Dispatch();
    }

    // Presses at a frame and releases at the next.
    struct OneTap : engine::input::IPointerSource {
        OneTap(uint64_t frame, glm::vec2 at) : frame(frame), at(at) {}
        void Poll(uint64_t now, engine::input::PointerDevice& device) override {
            // Press and release pass the same first argument, so the release belongs to this
            // press.
            if (now == frame) device.Press(5, at);
            if (now == frame + 1) device.Release(5, at);
        }
        uint64_t frame;
        glm::vec2 at;
    };

    // Declared first, so it captures from before SetUp starts the game and is destroyed after the
    // other members.
    engine::ScopedLogCapture log_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::shell::IPresentation> presentation_;
    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
    std::unique_ptr<engine::input::InputSystem> input_;
};

// Pixels of a region (rows from the top) that pass a test.
int CountPixels(const Image& image, int x0, int y0, int x1, int y1,
                const std::function<bool(const glm::u8vec4&)>& test) {
    // x1 and y1 are excluded: the region 0, 300, 720, 900 is 720 x 600 = 432000 pixels. The region
    // must lie within the picture, as no bounds are checked here.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(image.At(x, y)) ? 1 : 0;
    return n;
}
bool White(const glm::u8vec4& p) { return p.r > 230 && p.g > 230 && p.b > 230; }

void ExpectHome(const Image& image) {
    // The fixed positions here and in the helpers below assume a 720 x 1280 picture.
    auto ribbon = image.At(120, 250);
    EXPECT_GT(ribbon.r, 220) << "the orange logo ribbon";
    EXPECT_LT(ribbon.b, 120);
    auto pill = image.At(130, 1050);
    EXPECT_LT(pill.r, 70) << "the navy tap-to-start pill";
    EXPECT_GT(pill.b, pill.r + 30);
    EXPECT_GT(CountPixels(image, 100, 1000, 620, 1100, White), 1500) << "its white caption";
    // The overlay is an even dark navy; the level behind the window is anything but.
    const int lit =
        CountPixels(image, 0, 300, 720, 900, [](const glm::u8vec4& p) { return p.r + p.g + p.b > 200; });
    // Half of the region is 216000 pixels. A dark navy such as (20, 30, 80) sums to 130 and is not
    // counted, so an overlay left over the level would fail this. The channels are added as ints,
    // so bright pixels do not wrap at 255.
    EXPECT_GT(lit, 720 * 600 / 2) << "the level is in view, not behind the overlay";
}

void ExpectGame(const Image& image) {
    // Below the wallet counter, which holds the top right corner.
    auto hint = image.At(160, 170);
    EXPECT_LT(hint.r, 90) << "the navy hint panel at the top";
    EXPECT_GT(hint.b, hint.r);
    // The cap on blue keeps white pixels out, so only yellow ones count towards the 800.
    EXPECT_GT(CountPixels(image, 140, 150, 580, 246,
                          [](const glm::u8vec4& p) { return p.r > 200 && p.g > 170 && p.b < 120; }),
              800)
        << "its yellow text";
}

// A dimmed game behind a cream panel with a title ribbon and a button of `button`'s colour at
// row `buttonRow`.
void ExpectResult(const Image& image, int buttonRow, const std::function<bool(const glm::u8vec4&)>& button,
                  int titleRow, const std::function<bool(const glm::u8vec4&)>& title) {
    auto backdrop = image.At(20, 1260);
    EXPECT_LT(backdrop.r, 110) << "the game is dimmed behind the window";
    auto panel = image.At(80, 640);
    EXPECT_GT(panel.r, 225) << "a light cream panel";
    EXPECT_TRUE(button(image.At(170, buttonRow))) << "the button's colour";
    // The band reaches 40 rows either side of the probe: for row 888 it scans rows 848 to 927.
    EXPECT_GT(CountPixels(image, 140, buttonRow - 40, 580, buttonRow + 40, White), 600) << "its caption";
    EXPECT_TRUE(title(image.At(140, titleRow))) << "the title ribbon's colour";
}

// Goes round the loop twice, once through a completed level and once through a failed one,
// returning to the home window each time. Each WaitFor also proves that the tap or signal before
// it worked.
TEST_F(LevelWindowsScreenshotTest, TheLoopsWindowsLookFinishedAndTheirButtonsWork) {
    WaitFor<HomeWindow>();
    ExpectHome(Shoot("home_window.png"));
    Tap({360, 640});  // anywhere
    WaitFor<GameWindow>();
    ExpectGame(Shoot("game_window.png"));

    Dispatch<levels::LevelCompleting>();  // the debug action
    auto& completed = WaitFor<LevelCompletedWindow>();
    const Image done = Shoot("level_completed_window.png");
    // Serves for both the button and the ribbon. The sums are ints, so a pale pixel with red 200
    // would need green above 280 and can never pass.
    auto green = [](const glm::u8vec4& p) { return p.g > p.r + 80 && p.g > p.b + 60; };
    ExpectResult(done, 888, green, 300, green);
    EXPECT_GT(CountPixels(done, 100, 620, 620, 740,
                          [](const glm::u8vec4& p) { return p.r < 90 && p.g < 90 && p.b < 110; }),
              2000)
        << "the two dark lines of the level label";
    // The centre is taken from the live layout, which is at rest because WaitFor let the opening
    // animation end.
    Tap(ButtonCenter(completed, "Next"));
    WaitFor<HomeWindow>();

    Tap({360, 640});
    WaitFor<GameWindow>();
    Dispatch<levels::LevelFailing>();
    auto& failed = WaitFor<LevelFailedWindow>();
    const Image lost = Shoot("level_failed_window.png");
    // Green tells the two colours apart: the button needs 111 to 179, the ribbon less than 100. A
    // pixel such as (240, 140, 40) passes as the button and fails as the ribbon.
    ExpectResult(
        lost, 858, [](const glm::u8vec4& p) { return p.r > 220 && p.g > 110 && p.g < 180 && p.b < 80; }, 330,
        [](const glm::u8vec4& p) { return p.r > 200 && p.g < 100 && p.b < 100; });
    Tap(ButtonCenter(failed, "Restart"));
    WaitFor<HomeWindow>();

    // Starting from wiped data, only the completed level may move the number on. A result of 3
    // would mean the failure had advanced it too, and 1 that the completion had not been counted.
    auto* root = engine::GameObject::FindFirstInScenes<core::AppRoot>();
    EXPECT_EQ(root->Context()->InjectionBinder().GetInstance<levels::ILevelProvider>()->CurrentLevelNumber(),
              2)
        << "one level completed, one failed";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace rumpus::wiring
