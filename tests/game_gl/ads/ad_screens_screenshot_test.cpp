// The test-ad window and the wallet counter as a player sees them: headless GL, the packaged
// templates and sprites, a screenshot, and pixel probes on their parts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/render/image.h"
#include "game/ads/fake/fake_ad_window.h"
#include "game/ads/time_provider.h"
#include "game/configs/filling/configurable.h"
#include "game/meta/wallet/currency_indicator.h"
#include "game/meta/wallet/wallet_installer.h"
#include "game/saves/saveable.h"
#include "game/wiring/flow/game_started_awaiter.h"
#include "game_gl/ui/ui_screenshot_fixture.h"

namespace {

using engine::render::Image;

using AdScreensTest = testing_support::UiScreenshotTest;

TEST_F(AdScreensTest, TheRewardedTestAdShowsItsCountdownRewardNoteAndNoCloseButtonYet) {
    // The callback fills the canvas before the picture is taken. The binding comes first in it
    // because the window is created in the same callback.
    Image image = Shoot("fake_rewarded_ad.png", 40, [this](rumpus::ui::UiBuilder& builder) {
        injector_.Bind<rumpus::ads::ITimeProvider>().To<rumpus::ads::TimeProvider>().AsSingleton();
        auto options = std::make_shared<rumpus::ads::FakeAdOptions>();
        options->Placement = "XCoins";
        options->IsRewarded = true;
        builder.CreateWindowWithOptions<rumpus::ads::FakeAdWindow>(options);
    });
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    // A point near the bottom left corner of the 720 by 1280 picture, away from the window's
    // parts. Navy is recognised by a low red with blue above it, not by an exact colour.
    auto backdrop = image.At(20, 1260);
    EXPECT_LT(backdrop.r, 50) << "the full-screen navy backdrop hides the game";
    EXPECT_GT(backdrop.b, backdrop.r);
    auto play = image.At(300, 470);
    EXPECT_GT(play.r, 220) << "the orange play disc";
    EXPECT_LT(play.b, 100);
    // Lies on the same row as the disc probe, 70 pixels further right. A high green separates the
    // white mark from the orange around it.
    auto triangle = image.At(370, 470);
    EXPECT_GT(triangle.g, 220) << "the white play mark on it";
    auto timer = image.At(180, 1075);
    // The channels are bytes, but adding 80 promotes the sum to int, so a bright red can't wrap
    // round and pass by accident.
    EXPECT_GT(timer.g, timer.r + 80) << "the green countdown pill";
    auto star = image.At(120, 910);
    EXPECT_GT(star.r, 220) << "the gold star of the reward note";
    EXPECT_LT(star.b, 100);
    auto corner = image.At(650, 70);
    EXPECT_LT(corner.r, 120) << "no close button before the end";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(AdScreensTest, TheWalletCounterShowsTheShortBalanceBesideTheCoin) {
    Image image = Shoot("wallet_indicator.png", 40, [this](rumpus::ui::UiBuilder&) {
        rumpus::meta::WalletInstaller wallet;
        wallet.ContextInstaller()->ExecuteAfterBind(injector_, commands_);
        // The callback runs only the wallet's installer, so the save, config and game start types
        // are bound here one by one.
        injector_.Bind<rumpus::saves::SaveRequested>().AsSingleton();
        injector_.Bind<rumpus::saves::ISaveablesRegistry>()
            .To<rumpus::saves::SaveablesRegistry>()
            .AsSingleton();
        injector_.Bind<rumpus::meta::WalletConfig>().AsSingleton();
        injector_.Bind<rumpus::wiring::GameSceneLoaded>().AsSingleton();
        injector_.Bind<rumpus::wiring::GameStartedAwaiter>().AsSingleton();
        auto money = injector_.Get<rumpus::meta::MoneyFactory>();
        // Registered before the factory is asked to create Bucks in the last step of the callback.
        money->Register<rumpus::meta::Bucks>();
        auto& indicator =
            engine::TemplateLoader::Instantiate("UI/Parts/WalletIndicator", &canvas_->GetTransform());
        injector_.InjectInto(*indicator.GetComponent<rumpus::meta::CurrencyIndicator>());
        // The order is injection, scene loaded, then money. The indicator is already wired when
        // the balance changes, so the picture shows it reacting to the change.
        injector_.Get<rumpus::wiring::GameSceneLoaded>()->Dispatch();
        injector_.Get<rumpus::meta::IWallet>()->Add(money->Create<rumpus::meta::Bucks>(1234), "test");
    });
    // Found again through the canvas, because the reference taken in the callback ended with it.
    auto* indicator = canvas_->GetComponentInChildren<rumpus::meta::CurrencyIndicator>();
    ASSERT_NE(indicator, nullptr);
    // 1234 is 1.234 thousands, shown with two decimals and a k.
    EXPECT_EQ(indicator->counter->GetText(), "1.23k") << "counted up to the new balance";
    auto coin = image.At(458, 78);
    EXPECT_GT(coin.r, 200) << "the gold coin";
    EXPECT_LT(coin.b, 120);
    auto pill = image.At(530, 44);
    EXPECT_LT(pill.r, 80) << "on a dark pill";
    // The area is 130 by 62 pixels, 8060 in all, and just over 300 must be white. Counting is
    // steadier than a single probe, which could fall between the strokes of the digits.
    int white = 0;
    for (int y = 48; y < 110; ++y)
        for (int x = 540; x < 670; ++x) {
            auto p = image.At(x, y);
            // All three channels have to be high, so the gold of the coin, with its low blue,
            // doesn't count as text.
            if (p.r > 220 && p.g > 220 && p.b > 220) ++white;
        }
    EXPECT_GT(white, 300) << "the white balance text";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
