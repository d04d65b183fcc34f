/*
 * Plays the part of an ad SDK with windows of the game's own. Start makes ads ready after a
 * configured delay, and both show calls meet in Show, which opens a window and waits for the
 * result completed through the shared options object. One window is tracked at a time, so a new ad
 * first closes the previous one.
 */
#include "game/ads/fake/fake_ad_provider.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/ads/fake/fake_banner_panel.h"
#include "game/ui/ui_builder.h"
#include "ioc/resolver.h"

namespace rumpus::ads {

class FakeAdShowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void FakeAdProvider::Inject(ioc::Resolver& r) {
    builder_ = r.Get<ui::UiBuilder>();
    if (r.IsBound<FakeAdSettings>()) {
        // The settings are copied only when they hold data; otherwise the member's defaults stay.
        if (auto settings = r.Get<FakeAdSettings>(); settings->HasData()) settings_ = *settings->Data;
    }
    // Either source is enough: the setting, or a mere binding of FakeAdAutoClose.
    autoClose_ = settings_.autoClose || r.IsBound<FakeAdAutoClose>();
}

void FakeAdProvider::Start() {
    // A real-time delay: the tutorial's slow motion must not hold the first ad back.
    auto ready = isReady_;
    // The callback captures the shared flag rather than this, so it can still fire after the
    // provider is destroyed.
    engine::tween::DelayedCall(
        settings_.initDelay, [ready] { *ready = true; }, /*ignoreTimeScale=*/true);
}

engine::Task<AdWatchResult> FakeAdProvider::ShowInterstitialAd(std::string placement) {
    return Show(std::move(placement), false);
}

engine::Task<AdWatchResult> FakeAdProvider::ShowRewardedAd(std::string placement) {
    return Show(std::move(placement), true);
}

engine::Task<AdWatchResult> FakeAdProvider::Show(std::string placement, bool rewarded) {
    // Advertiser::Show catches this, restores the sound and records NotAvailable, which lets that
    // failure path be tried out.
    if (settings_.failToShow) throw FakeAdShowError("The test ad was set to fail to show");
    if (!Ready()) co_return AdWatchResult::NotAvailable;
    ForceCloseAd();
    auto options = std::make_shared<FakeAdOptions>();
    options->Placement = placement;
    options->IsRewarded = rewarded;
    options->AutoClose = autoClose_;
    // The pending result exists before the window opens, which may complete it at once.
    auto& window = builder_->CreateWindowWithOptions<FakeAdWindow>(options);
    window_ = engine::Ref<FakeAdWindow>(&window);
    // Waits on the options' own completion source, so a result set while the window was being
    // created is still received.
    auto result = options->Tcs.Wait();
    const AdWatchResult watched = co_await result;
    window_ = nullptr;
    co_return watched;
}

void FakeAdProvider::ForceCloseAd() {
    // The reference may be empty or its window already gone, hence the check before Cancel.
    if (auto* window = window_.Get()) window->Cancel();
    window_ = nullptr;
}

void FakeAdProvider::SetBanner(bool shown) {
    // Only the first banner panel found under the scene roots is switched; with none, nothing
    // happens.
    for (auto* root : engine::GameObject::SceneRoots())
        if (auto* banner = root->GetComponentInChildren<FakeBannerPanel>(true)) {
            shown ? banner->Show() : banner->Hide();
            return;
        }
}

}  // namespace rumpus::ads
