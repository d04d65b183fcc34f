#pragma once
// A mediation back end without a network: loads find an ad at the configured fill rate after the
// configured latency (real time), the first loads can be made to fail, and a shown ad plays for
// adSeconds, then grants its reward (rewarded) and hides. It stands behind the adapter in tests
// and in runs that set the "simulated" back end.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/ads/mediation/ad_mediation_sdk.h"
#include "game/ads/mediation/ad_sdk_settings.h"
#include "ioc/injectable.h"

namespace rumpus::ads {

class SimulatedAdSdk : public IAdMediationSdk,
                       public virtual ioc::Injectable,
                       public std::enable_shared_from_this<SimulatedAdSdk> {
  public:
    SimulatedAdSdk() = default;
    explicit SimulatedAdSdk(SimulatedSdkSettings settings);
    void Inject(ioc::Resolver& r) override;

    void SetListener(IAdMediationSdkListener* listener) override { listener_ = listener; }
    void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void Initialize() override;
    void LoadInterstitial(const std::string& unit) override { Load(interstitial_, unit); }
    bool IsInterstitialReady(const std::string&) override { return interstitial_.ready; }
    void ShowInterstitial(const std::string& unit, const std::string& placement) override;
    void LoadRewarded(const std::string& unit) override { Load(rewarded_, unit); }
    bool IsRewardedReady(const std::string&) override { return rewarded_.ready; }
    void ShowRewarded(const std::string& unit, const std::string& placement) override;
    void CreateBanner(const std::string&) override { bannerCreated_ = true; }
    void ShowBanner(const std::string&) override { bannerShown_ = bannerCreated_; }
    void HideBanner(const std::string&) override { bannerShown_ = false; }
    std::string AdInfo(const std::string& unit) override;

    SimulatedSdkSettings& Settings() { return settings_; }
    // Seconds of unscaled engine time at which each load was asked for.
    const std::vector<double>& InterstitialLoadTimes() const { return interstitial_.loads; }
    const std::vector<double>& RewardedLoadTimes() const { return rewarded_.loads; }
    bool BannerShown() const { return bannerShown_; }
    int Shows() const { return shows_; }
    // Ends the playing rewarded ad now, without its reward (the player closed it early).
    void CloseRewardedEarly();

  private:
    struct Unit {
        explicit Unit(bool isRewarded) : rewarded(isRewarded) {}
        bool rewarded;
        bool ready = false;
        bool playing = false;
        std::string id;
        std::vector<double> loads;
    };
    void Load(Unit& unit, const std::string& id);
    void Show(Unit& unit, const std::string& id);
    void Finish(Unit& unit, const std::string& id, bool rewarded);
    // Runs fn after seconds of real time, unless the SDK is gone by then.
    void After(double seconds, std::function<void(SimulatedAdSdk&)> fn);

    SimulatedSdkSettings settings_;
    IAdMediationSdkListener* listener_ = nullptr;
    std::mt19937_64 random_{1};
    Unit interstitial_{false};
    Unit rewarded_{true};
    int shows_ = 0;
    bool keySet_ = false;
    bool bannerCreated_ = false;
    bool bannerShown_ = false;
};

}  // namespace rumpus::ads
