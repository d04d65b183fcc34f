/*
 * Boots an engine with a headless presentation for each picture, builds a canvas in code, and
 * hands the caller's function a UiBuilder resolved from the injector to open whatever it wants
 * drawn. Shoot is the entry point for tests: it sets up the engine, presentation, canvas and
 * module bindings in that order, runs to the chosen frame, then loads the PNG written there. The
 * injector, command binder and modules are members of the fixture and outlive the engine, which
 * TearDown destroys first.
 */
#pragma once
// A game screen through the GL presentation, headless: the UI and sound modules bound, a
// game-coloured backdrop under the local UI root, and a screenshot of a chosen frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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
#include "game/ui/ui_builder.h"
#include "game/ui/ui_installer.h"
#include "ioc/command_binder.h"
#include "support/scratch_dir.h"

namespace testing_support {

class UiScreenshotTest : public ::testing::Test {
  protected:
    // Shows the screen of `open` in the frame `frame` and loads the screenshot.
    engine::render::Image Shoot(const std::string& name, uint64_t frame,
                                const std::function<void(rumpus::ui::UiBuilder&)>& open) {
        rumpus::core::RegisterGameComponents();
        engine::ui::RegisterComponents();
        // The cache is static, so templates loaded by an earlier test in the same process would
        // otherwise carry over into this one.
        rumpus::ui::UiBuilder::ClearTemplateCacheForTesting();
        const auto shot = testing_support::ScratchDir("gl") / name;
        // Removed first so that a picture left by an earlier run cannot be loaded in place of this
        // one.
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
        // Runs after both installers, because the builder is resolved from the injector they bind
        // into.
        open(*injector_.Get<rumpus::ui::UiBuilder>());
        // The run length equals screenshotFrame, so the picture is due by the time this returns,
        // which ScreenshotWritten confirms below.
        engine_->Run(frame);
        EXPECT_TRUE(presentation_->DrawsPixels());
        EXPECT_TRUE(presentation_->ScreenshotWritten());
        return engine::render::LoadPng(shot);
    }
    // A game-coloured backdrop and the local UI root over it.
    void BuildCanvas() {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas_ = &canvas;
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& backdrop = engine::GameObject::Create("Backdrop", &canvas.GetTransform());
        backdrop.AddComponent<engine::ui::RectTransform>().Stretch();
        backdrop.AddComponent<engine::ui::Image>().color = {0.35f, 0.62f, 0.95f, 1.0f};
        // Created after the backdrop and before PopUps, so the siblings run from back to front.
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
        // The presentation is attached to the engine, so it goes first.
        presentation_.reset();
        engine_.reset();
    }

    engine::ScopedLogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::shell::IPresentation> presentation_;
    ioc::Injector injector_;
    // Built on injector_, which must stay declared above it: members are constructed in
    // declaration order.
    ioc::CommandBinder commands_{injector_};
    rumpus::ui::UiInstaller ui_;
    rumpus::sound::SoundModule sound_;
    // Not owned; set by BuildCanvas and not to be used once TearDown has destroyed the engine.
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace testing_support
