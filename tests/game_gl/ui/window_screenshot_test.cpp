// The packaged demo window and info pop-up as a player sees them: headless GL, the real
// templates and sprites, a screenshot, and pixel probes on the buttons, title and backdrop.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log_sinks.h"
#include "engine/render/image.h"
#include "engine/shell/presentation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_components.h"
#include "game/core/framework/module_hooks.h"
#include "game/sound/sound_module.h"
#include "game/sound/sounds_view.h"
#include "game/ui/demo_window.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_installer.h"
#include "ioc/command_binder.h"
#include "support/scratch_dir.h"

namespace {

using engine::render::Image;

class WindowScreenshotTest : public ::testing::Test {
  protected:
    // Shows the screen of `open` in the frame `frame` and loads the screenshot.
    Image Shoot(const std::string& name, uint64_t frame,
                const std::function<void(rumpus::ui::UiBuilder&)>& open) {
        rumpus::core::RegisterGameComponents();
        engine::ui::RegisterComponents();
        rumpus::ui::UiBuilder::ClearTemplateCacheForTesting();
        const auto shot = testing_support::ScratchDir("gl") / name;
        std::filesystem::remove(shot);
        engine_ = std::make_unique<engine::Engine>();
        engine::shell::PresentationOptions options;
        options.headless = true;
        options.screenshotPath = shot.string();
        options.screenshotFrame = frame;
        options.audio = false;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        engine_->Scenes().CreateScene("Game");
        BuildCanvas();
        engine::GameObject::Create("Sounds").AddComponent<rumpus::sound::SoundsView>();
        for (rumpus::core::ModuleInstaller* m :
             std::initializer_list<rumpus::core::ModuleInstaller*>{&ui_, &sound_})
            m->ContextInstaller()->ExecuteAfterBind(injector_, commands_);
        open(*injector_.Get<rumpus::ui::UiBuilder>());
        engine_->Run(frame);
        EXPECT_TRUE(presentation_->DrawsPixels());
        EXPECT_TRUE(presentation_->ScreenshotWritten());
        return engine::render::LoadPng(shot);
    }
    // A game-coloured backdrop and the local UI root over it.
    void BuildCanvas() {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& backdrop = engine::GameObject::Create("Backdrop", &canvas.GetTransform());
        backdrop.AddComponent<engine::ui::RectTransform>().Stretch();
        backdrop.AddComponent<engine::ui::Image>().color = {0.35f, 0.62f, 0.95f, 1.0f};
        auto& windows = engine::GameObject::Create("Windows", &canvas.GetTransform());
        windows.AddComponent<engine::ui::RectTransform>().Stretch();
        auto& popUps = engine::GameObject::Create("PopUps", &canvas.GetTransform());
        popUps.AddComponent<engine::ui::RectTransform>().Stretch();
        auto& root = canvas.AddComponent<rumpus::ui::UiRoot>();
        root.windowsParent = &windows.GetTransform();
        root.popUpsParent = &popUps.GetTransform();
        root.back = "UI/Parts/WindowBackground";
    }
    void TearDown() override {
        presentation_.reset();
        engine_.reset();
    }

    engine::ScopedLogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::shell::IPresentation> presentation_;
    ioc::Injector injector_;
    ioc::CommandBinder commands_{injector_};
    rumpus::ui::UiInstaller ui_;
    rumpus::sound::SoundModule sound_;
};

// Rows from the top. The window is 620 x 760 around (360, 660) on the 720 x 1280 screen.
void ExpectDemoWindow(const Image& image) {
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    auto backdrop = image.At(20, 1260);
    EXPECT_LT(backdrop.r, 110) << "the backdrop is dimmed behind the window";
    EXPECT_LT(backdrop.b, 140);
    auto panel = image.At(120, 640);
    EXPECT_GT(panel.r, 225) << "a light cream panel";
    EXPECT_GT(panel.g, 220);
    auto primary = image.At(230, 828);
    EXPECT_GT(primary.g, primary.r + 80) << "the green primary button";
    EXPECT_GT(primary.g, primary.b + 60);
    auto ring = image.At(183, 954);
    EXPECT_LT(ring.r, 160) << "the secondary button's outline";
    EXPECT_GT(ring.b, ring.r);
    auto inside = image.At(200, 930);
    EXPECT_GT(inside.r, 225) << "the secondary button is only an outline";
    auto title = image.At(140, 285);
    EXPECT_GT(title.r, 220) << "the orange title ribbon";
    EXPECT_LT(title.b, 120);
    auto star = image.At(360, 450);
    EXPECT_GT(star.r, 220) << "the gold star";
    EXPECT_GT(star.g, 160);
    EXPECT_LT(star.b, 100);
}

TEST_F(WindowScreenshotTest, DemoWindowHasAPanelTitleStarAndTwoButtonStyles) {
    Image image = Shoot("demo_window.png", 40,
                        [](auto& builder) { builder.template CreateWindow<rumpus::ui::DemoWindow>(); });
    ExpectDemoWindow(image);
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(WindowScreenshotTest, InfoPopUpShowsItsTextOverTheWindow) {
    Image image = Shoot("info_pop_up.png", 40, [](auto& builder) {
        builder.template CreateWindow<rumpus::ui::DemoWindow>();
        builder.ShowInfoPopUp("Nice kick!");
    });
    ExpectDemoWindow(image);
    int white = 0, navy = 0;
    for (int y = 104; y < 208; ++y)
        for (int x = 100; x < 620; ++x) {
            auto p = image.At(x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230)
                ++white;
            else if (p.r < 60 && p.g < 70 && p.b > 60 && p.b < 120)
                ++navy;
        }
    EXPECT_GT(white, 400) << "the text in white";
    EXPECT_GT(navy, 30000) << "on the navy pop-up panel";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
