#pragma once
// The ad provider used when no SDK back end is configured: ads are a countdown window.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "game/ads/ad_event_tracker.h"
#include "game/ads/fake/fake_ad_settings.h"
#include "game/ads/fake/fake_ad_window.h"
#include "ioc/injectable.h"

namespace rumpus::ui {
class UiBuilder;
}

namespace rumpus::ads {

class FakeAdProvider : public IAdProvider, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    // Ready after initDelay seconds of real time; no event is raised (the advertiser polls).
    void Start() override;

    bool HasRewardedVideos() override { return Ready(); }
    bool HasInterstitialVideos() override { return Ready(); }
    bool HasRewardedVideoAndNotCapped(const std::string&) override { return Ready(); }
    bool HasInterstitialAndNotCapped(const std::string&) override { return Ready(); }
    engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override;
    engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override;
    void ShowBanner() override { SetBanner(true); }
    void HideBanner() override { SetBanner(false); }
    // Cancels the open ad window, if any: its ad ends as closed.
    void ForceCloseAd();
    FakeAdWindow* OpenWindow() const { return window_.Get(); }

  private:
    bool Ready() const { return *isReady_ && !settings_.noFill; }
    engine::Task<AdWatchResult> Show(std::string placement, bool rewarded);
    void SetBanner(bool shown);

    std::shared_ptr<ui::UiBuilder> builder_;
    FakeAdSettingsData settings_;
    bool autoClose_ = false;
    std::shared_ptr<bool> isReady_ = std::make_shared<bool>(false);
    engine::Ref<FakeAdWindow> window_;
};

}  // namespace rumpus::ads
