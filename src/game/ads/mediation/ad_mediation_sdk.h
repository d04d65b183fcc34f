#pragma once
// The ad-mediation SDK as the adapter uses it: our own interface, so that a back end (the
// simulated one here; a device SDK in a phone build) can stand behind it. Callbacks arrive on
// the main thread.
#include <string>

namespace rumpus::ads {

class IAdMediationSdkListener {
  public:
    virtual ~IAdMediationSdkListener() = default;
    virtual void OnSdkInitialized() = 0;
    virtual void OnInterstitialLoaded(const std::string& unit) = 0;
    virtual void OnInterstitialLoadFailed(const std::string& unit, int errorCode) = 0;
    virtual void OnInterstitialDisplayFailed(const std::string& unit, int errorCode) = 0;
    virtual void OnInterstitialHidden(const std::string& unit) = 0;
    virtual void OnInterstitialClicked(const std::string& unit) = 0;
    virtual void OnRewardedLoaded(const std::string& unit) = 0;
    virtual void OnRewardedLoadFailed(const std::string& unit, int errorCode) = 0;
    virtual void OnRewardedDisplayFailed(const std::string& unit, int errorCode) = 0;
    virtual void OnRewardedDisplayed(const std::string& unit) = 0;
    virtual void OnRewardedClicked(const std::string& unit) = 0;
    virtual void OnRewardedHidden(const std::string& unit) = 0;
    virtual void OnRewardReceived(const std::string& unit, const std::string& reward) = 0;
};

class IAdMediationSdk {
  public:
    virtual ~IAdMediationSdk() = default;
    // The listener must outlive the SDK's use of it, or be replaced by null first.
    virtual void SetListener(IAdMediationSdkListener* listener) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) = 0;
    virtual void ShowRewarded(const std::string& unit, const std::string& placement) = 0;
    virtual void CreateBanner(const std::string& unit) = 0;  // at the bottom centre, transparent
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    // A line about the unit's current ad, for logs.
    virtual std::string AdInfo(const std::string& unit) = 0;
};

}  // namespace rumpus::ads
