/*
 * Declares a provider that faces two ways: the game asks it for ads through IAdProvider, and the
 * SDK reports back through IAdMediationSdkListener. The two sides meet in one pending-result slot
 * per format, filled by a show and emptied by a callback or by the next show. Inject must run
 * before Start, and Start before ads can load.
 */
#pragma once
// The adapter from the advertiser to the ad-mediation SDK: loads each format, retries failed
// loads with a capped doubling delay, and turns the SDK's callbacks into ad results.
#include <memory>
#include <optional>
#include <string>

#include "game/ads/ad_event_tracker.h"
#include "game/ads/mediation/ad_mediation_sdk.h"
#include "game/ads/mediation/ad_sdk_settings.h"
#include "game/ads/pending_ad_result.h"
#include "ioc/injectable.h"

namespace rumpus::ads {

// Must be owned by a shared_ptr, since delayed retries reach it through weak_from_this.
class ApplovinMaxAdProvider : public IAdProvider,
                              public IAdMediationSdkListener,
                              public virtual ioc::Injectable,
                              public std::enable_shared_from_this<ApplovinMaxAdProvider> {
  public:
    static constexpr int kMaxDelay = 32;  // seconds

    // Seconds before the next load after `attempts` failures in a row: 2, 4, 8, 16, 32, 32, ...
    static double RetryDelay(int attempts, int maxDelay = kMaxDelay);

    ~ApplovinMaxAdProvider() override;
    void Inject(ioc::Resolver& r) override;
    void Start() override;

    bool HasRewardedVideos() override;
    bool HasInterstitialVideos() override;
    // No capping is applied here: the placement is ignored and the answer is plain readiness.
    bool HasRewardedVideoAndNotCapped(const std::string&) override { return HasRewardedVideos(); }
    bool HasInterstitialAndNotCapped(const std::string&) override { return HasInterstitialVideos(); }
    engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override;
    engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    void OnSdkInitialized() override;
    void OnInterstitialLoaded(const std::string& unit) override;
    void OnInterstitialLoadFailed(const std::string& unit, int errorCode) override;
    void OnInterstitialDisplayFailed(const std::string& unit, int errorCode) override;
    void OnInterstitialHidden(const std::string& unit) override;
    void OnInterstitialClicked(const std::string& unit) override;
    void OnRewardedLoaded(const std::string& unit) override;
    void OnRewardedLoadFailed(const std::string& unit, int errorCode) override;
    void OnRewardedDisplayFailed(const std::string& unit, int errorCode) override;
    void OnRewardedDisplayed(const std::string& unit) override;
    void OnRewardedClicked(const std::string& unit) override;
    void OnRewardedHidden(const std::string& unit) override;
    void OnRewardReceived(const std::string& unit, const std::string& reward) override;

    // Failed loads since the last successful one, not the total number of loads requested.
    int InterstitialLoadAttempts() const { return interstitialAttempts_; }
    int RewardedLoadAttempts() const { return rewardedAttempts_; }

  private:
    enum class Format { Interstitial, Rewarded };
    // Returns the slot itself rather than a copy, so AdOver can empty it.
    std::optional<PendingAdResult>& Pending(Format format) {
        return format == Format::Interstitial ? interstitialPending_ : rewardedPending_;
    }
    // Completes the format's pending ad, if any, and reports both formats' readiness.
    void AdOver(Format format, AdWatchResult result);
    // Completes whatever is pending in either format as Closed, without raising availability
    // events.
    void CloseStillPending();
    void ScheduleRetry(Format format);
    void Load(Format format);
    void RaiseInterstitialAvailability();
    void RaiseRewardedAvailability();

    std::shared_ptr<IAdMediationSdk> sdk_;
    // A copy taken in Inject; later changes to the resolved settings object do not reach it.
    AdSdkSettings settings_;
    // Each format counts its own failures, so trouble loading one does not lengthen the other's
    // delay.
    int interstitialAttempts_ = 0;
    int rewardedAttempts_ = 0;
    // Holds a value from just before the SDK is asked to show until the ad's result is set; empty
    // means no caller is waiting on that format.
    std::optional<PendingAdResult> interstitialPending_;
    std::optional<PendingAdResult> rewardedPending_;
    // Lets HideBanner skip the SDK when no banner was ever shown.
    bool bannerCreated_ = false;
};

}  // namespace rumpus::ads
