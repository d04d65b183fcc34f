#pragma once
// What the advertiser and every ad provider answer: readiness, the two availability events, and
// the asynchronous show operations.
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "game/ads/ad_watch_result.h"

namespace rumpus::ads {

class IAdEventTracker {
  public:
    virtual ~IAdEventTracker() = default;
    engine::Event<bool> RewardedAdAvailabilityChanged;
    engine::Event<bool> InterstitialAdAvailabilityChanged;

    virtual bool HasRewardedVideos() = 0;
    virtual bool HasInterstitialVideos() = 0;
    virtual bool HasRewardedVideoAndNotCapped(const std::string& placement) = 0;
    virtual bool HasInterstitialAndNotCapped(const std::string& placement) = 0;
    virtual engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) = 0;
    virtual engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

class IAdProvider : public IAdEventTracker {
  public:
    virtual void Start() = 0;
};

class IAdvertiser : public IAdEventTracker {
  public:
    using IAdEventTracker::HasInterstitialAndNotCapped;
    virtual void Initialize() = 0;
    // Whether an interstitial may show after the given level number: threshold, switch, capping.
    virtual bool HasInterstitialAndNotCapped(const std::string& placement, int32_t level) = 0;
};

}  // namespace rumpus::ads
