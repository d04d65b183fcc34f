#pragma once
// The one advertiser between the game and the installed ad provider: decides whether an
// interstitial may show, mutes the game while an ad runs, reports each step through the ad
// signals and records every attempt in the history.
#include <memory>
#include <string>

#include "engine/async/routine.h"
#include "game/ads/ad_disabler.h"
#include "game/ads/ad_event_tracker.h"
#include "game/ads/ad_signals.h"
#include "game/ads/ad_watch_history.h"
#include "game/ads/interstitial_config.h"
#include "game/ads/time_provider.h"
#include "ioc/injectable.h"

namespace rumpus::core {
class ICoroutineProvider;
}
namespace rumpus::sound {
class ISounds;
}

namespace rumpus::ads {

class Advertiser : public IAdvertiser, public virtual ioc::Injectable {
  public:
    static constexpr const char* kMuteReason = "advertisement";
    // Rewarded readiness is polled in real time, so slow motion does not delay the report.
    static constexpr double kReadinessCheckSeconds = 1.0;

    void Inject(ioc::Resolver& r) override;
    void Initialize() override;

    bool HasRewardedVideos() override { return provider_->HasRewardedVideos(); }
    bool HasInterstitialVideos() override { return provider_->HasInterstitialVideos(); }
    bool HasRewardedVideoAndNotCapped(const std::string& placement) override {
        return provider_->HasRewardedVideoAndNotCapped(placement);
    }
    bool HasInterstitialAndNotCapped(const std::string& placement) override;
    bool HasInterstitialAndNotCapped(const std::string& placement, int32_t level) override;
    engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override;
    engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override;
    void ShowBanner() override;
    void HideBanner() override { provider_->HideBanner(); }

  private:
    engine::Task<AdWatchResult> Show(bool rewarded, std::string placement);
    engine::Routine CheckReadiness();

    std::shared_ptr<IAdProvider> provider_;
    std::shared_ptr<IAdDisabler> disabler_;
    std::shared_ptr<IAdsWatchInfoProvider> history_;
    std::shared_ptr<ITimeProvider> time_;
    std::shared_ptr<core::ICoroutineProvider> coroutines_;
    std::shared_ptr<sound::ISounds> sounds_;
    std::shared_ptr<InterstitialConfig> config_;
    std::shared_ptr<InterstitialAdRequested> interstitialRequested_;
    std::shared_ptr<InterstitialAdStarted> interstitialStarted_;
    std::shared_ptr<InterstitialAdWatched> interstitialWatched_;
    std::shared_ptr<RewardedAdRequested> rewardedRequested_;
    std::shared_ptr<RewardedAdStarted> rewardedStarted_;
    std::shared_ptr<RewardedAdWatched> rewardedWatched_;
    std::shared_ptr<BannerRequested> bannerRequested_;
    std::shared_ptr<BannerStarted> bannerStarted_;
    std::shared_ptr<BannerWatched> bannerWatched_;
    bool lastRewardedReady_ = false;
};

}  // namespace rumpus::ads
