// The test-ad window and the wallet counter as a player sees them: headless GL, the packaged
// templates and sprites, a screenshot, and pixel probes on their parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log_sinks.h"
#include "engine/render/image.h"
#include "engine/shell/presentation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_components.h"
#include "game/ads/fake/fake_ad_window.h"
#include "game/ads/time_provider.h"
#include "game/configs/filling/configurable.h"
#include "game/core/framework/module_hooks.h"
#include "game/meta/wallet/currency_indicator.h"
#include "game/meta/wallet/wallet_installer.h"
#include "game/saves/saveable.h"
#include "game/sound/sound_module.h"
#include "game/sound/sounds_view.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_installer.h"
#include "game/wiring/flow/game_started_awaiter.h"
#include "ioc/command_binder.h"
#include "support/scratch_dir.h"

namespace {

using engine::render::Image;

class AdScreensTest : public ::testing::Test {
  protected:
    // Runs `frames` frames after `open` and loads the screenshot of the last one.
    Image Shoot(const std::string& name, uint64_t frames, const std::function<void()>& open) {
        rumpus::core::RegisterGameComponents();
        engine::ui::RegisterComponents();
        rumpus::ui::UiBuilder::ClearTemplateCacheForTesting();
        const auto shot = testing_support::ScratchDir("gl") / name;
        std::filesystem::remove(shot);
        engine_ = std::make_unique<engine::Engine>();
        engine::shell::PresentationOptions options;
        options.headless = true;
        options.screenshotPath = shot.string();
        options.screenshotFrame = frames;
        options.audio = false;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        engine_->Scenes().CreateScene("Game");
        BuildCanvas();
        engine::GameObject::Create("Sounds").AddComponent<rumpus::sound::SoundsView>();
        for (rumpus::core::ModuleInstaller* m :
             std::initializer_list<rumpus::core::ModuleInstaller*>{&ui_, &sound_})
            m->ContextInstaller()->ExecuteAfterBind(injector_, commands_);
        injector_.Bind<rumpus::ads::ITimeProvider>().To<rumpus::ads::TimeProvider>().AsSingleton();
        open();
        engine_->Run(frames);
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
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(AdScreensTest, TheRewardedTestAdShowsItsCountdownRewardNoteAndNoCloseButtonYet) {
    Image image = Shoot("fake_rewarded_ad.png", 40, [this] {
        auto options = std::make_shared<rumpus::ads::FakeAdOptions>();
        options->Placement = "XCoins";
        options->IsRewarded = true;
        injector_.Get<rumpus::ui::UiBuilder>()->CreateWindowWithOptions<rumpus::ads::FakeAdWindow>(options);
    });
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    auto backdrop = image.At(20, 1260);
    EXPECT_LT(backdrop.r, 50) << "the full-screen navy backdrop hides the game";
    EXPECT_GT(backdrop.b, backdrop.r);
    auto play = image.At(300, 470);
    EXPECT_GT(play.r, 220) << "the orange play disc";
    EXPECT_LT(play.b, 100);
    auto triangle = image.At(370, 470);
    EXPECT_GT(triangle.g, 220) << "the white play mark on it";
    auto timer = image.At(180, 1075);
    EXPECT_GT(timer.g, timer.r + 80) << "the green countdown pill";
    auto star = image.At(120, 910);
    EXPECT_GT(star.r, 220) << "the gold star of the reward note";
    EXPECT_LT(star.b, 100);
    auto corner = image.At(650, 70);
    EXPECT_LT(corner.r, 120) << "no close button before the end";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(AdScreensTest, TheWalletCounterShowsTheShortBalanceBesideTheCoin) {
    Image image = Shoot("wallet_indicator.png", 40, [this] {
        rumpus::meta::WalletInstaller wallet;
        wallet.ContextInstaller()->ExecuteAfterBind(injector_, commands_);
        injector_.Bind<rumpus::saves::SaveRequested>().AsSingleton();
        injector_.Bind<rumpus::saves::ISaveablesRegistry>()
            .To<rumpus::saves::SaveablesRegistry>()
            .AsSingleton();
        injector_.Bind<rumpus::configs::WalletConfig>().AsSingleton();
        injector_.Bind<rumpus::wiring::GameSceneLoaded>().AsSingleton();
        injector_.Bind<rumpus::wiring::GameStartedAwaiter>().AsSingleton();
        auto money = injector_.Get<rumpus::meta::MoneyFactory>();
        money->Register<rumpus::meta::Bucks>();
        auto& indicator =
            engine::TemplateLoader::Instantiate("UI/Parts/WalletIndicator", &canvas_->GetTransform());
        injector_.InjectInto(*indicator.GetComponent<rumpus::meta::CurrencyIndicator>());
        injector_.Get<rumpus::wiring::GameSceneLoaded>()->Dispatch();
        injector_.Get<rumpus::meta::IWallet>()->Add(money->Create<rumpus::meta::Bucks>(1234), "test");
    });
    auto* indicator = canvas_->GetComponentInChildren<rumpus::meta::CurrencyIndicator>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->counter->GetText(), "1.23k") << "counted up to the new balance";
    auto coin = image.At(458, 214);
    EXPECT_GT(coin.r, 200) << "the gold coin";
    EXPECT_LT(coin.b, 120);
    auto pill = image.At(530, 180);
    EXPECT_LT(pill.r, 80) << "on a dark pill";
    int white = 0;
    for (int y = 184; y < 246; ++y)
        for (int x = 540; x < 670; ++x) {
            auto p = image.At(x, y);
            if (p.r > 220 && p.g > 220 && p.b > 220) ++white;
        }
    EXPECT_GT(white, 300) << "the white balance text";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
