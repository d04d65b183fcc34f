/*
 * Drives the mediation SDK and turns its callbacks into results that callers can await. Start
 * registers the provider as listener and initializes the SDK, whose callback begins the first load
 * of each format. A show stores a pending result, calls the SDK and suspends until a callback
 * passes the outcome to AdOver. Hidden and failed ads are followed by a new load, and failed loads
 * by a delayed one, so an ad is normally on its way for the next show.
 */
#include "game/ads/mediation/applovin_max_ad_provider.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "ioc/resolver.h"

namespace rumpus::ads {

// The final min matters when the cap is not a power of two: with maxDelay 20 and 4 attempts,
// doubling runs 2, 4, 8, 16, 32 and the result is 20.
double ApplovinMaxAdProvider::RetryDelay(int attempts, int maxDelay) {
    // 2^(attempts + 1) overflows an int from 31 failures on: stop doubling at the cap.
    double delay = 2.0;
    for (int i = 0; i < attempts && delay < maxDelay; ++i) delay *= 2.0;
    return std::min(delay, static_cast<double>(maxDelay));
}

ApplovinMaxAdProvider::~ApplovinMaxAdProvider() {
    // The SDK is shared and may live longer than this object, while it holds the listener as a raw
    // pointer; clearing it stops callbacks into a destroyed provider.
    if (sdk_) sdk_->SetListener(nullptr);
}

void ApplovinMaxAdProvider::Inject(ioc::Resolver& r) {
    sdk_ = r.Get<IAdMediationSdk>();
    settings_ = *r.Get<AdSdkSettings>();
}

void ApplovinMaxAdProvider::Start() {
    // The listener and key go in before Initialize, so the initialized callback has somewhere to
    // arrive even if it comes at once.
    sdk_->SetListener(this);
    sdk_->SetSdkKey(settings_.sdkKey);
    sdk_->Initialize();
}

void ApplovinMaxAdProvider::OnSdkInitialized() {
    Load(Format::Interstitial);
    Load(Format::Rewarded);
}

bool ApplovinMaxAdProvider::HasRewardedVideos() { return sdk_->IsRewardedReady(settings_.rewardedUnit); }
bool ApplovinMaxAdProvider::HasInterstitialVideos() {
    return sdk_->IsInterstitialReady(settings_.interstitialUnit);
}

void ApplovinMaxAdProvider::RaiseInterstitialAvailability() {
    InterstitialAdAvailabilityChanged.Raise("ApplovinMaxAdProvider", HasInterstitialVideos());
}
void ApplovinMaxAdProvider::RaiseRewardedAvailability() {
    RewardedAdAvailabilityChanged.Raise("ApplovinMaxAdProvider", HasRewardedVideos());
}

void ApplovinMaxAdProvider::Load(Format format) {
    if (format == Format::Interstitial)
        sdk_->LoadInterstitial(settings_.interstitialUnit);
    else
        sdk_->LoadRewarded(settings_.rewardedUnit);
}

void ApplovinMaxAdProvider::ScheduleRetry(Format format) {
    int& attempts = format == Format::Interstitial ? interstitialAttempts_ : rewardedAttempts_;
    // Read before the count goes up, so the first failure waits 2 seconds and the second 4.
    const double delay = RetryDelay(attempts);
    // The ceiling keeps the counter from overflowing; the delay has long since reached its cap by
    // then.
    attempts = std::min(attempts + 1, 1 << 20);
    // A weak pointer lets the provider be destroyed while a retry waits; the retry then does
    // nothing. It works only when a shared_ptr owns the provider.
    std::weak_ptr<ApplovinMaxAdProvider> self = weak_from_this();
    engine::tween::DelayedCall(
        delay,
        [self, format] {
            if (auto provider = self.lock()) provider->Load(format);
        },
        /*ignoreTimeScale=*/true);
}

void ApplovinMaxAdProvider::AdOver(Format format, AdWatchResult result) {
    if (auto& pending = Pending(format)) {
        // The slot is emptied before the result is set, because setting it may resume the caller,
        // who may start another show that fills the same slot. An emptied slot also makes a second
        // call for the same ad harmless: only the availability events are raised again.
        auto finished = std::move(*pending);
        pending.reset();
        finished.TrySetResult(result);
    }
    RaiseInterstitialAvailability();
    RaiseRewardedAvailability();
}

// Ends ads of both formats, not just the one about to be shown, so no earlier caller is left
// waiting when a new show begins.
void ApplovinMaxAdProvider::CloseStillPending() {
    for (auto* pending : {&interstitialPending_, &rewardedPending_})
        if (*pending) {
            auto finished = std::move(**pending);
            pending->reset();
            finished.TrySetResult(AdWatchResult::Closed);
        }
}

engine::Task<AdWatchResult> ApplovinMaxAdProvider::ShowInterstitialAd(std::string placement) {
    CloseStillPending();
    if (!HasInterstitialVideos()) co_return AdWatchResult::NotAvailable;
    // Made before the show: the SDK may call back from inside it.
    interstitialPending_.emplace();
    // The awaitable is taken before the show as well: a callback from inside it can empty the
    // slot, after which interstitialPending_ could no longer be dereferenced.
    auto result = interstitialPending_->Wait();
    sdk_->ShowInterstitial(settings_.interstitialUnit, placement);
    // Showing may use up the loaded ad, so readiness is reported again while the ad is still open.
    RaiseInterstitialAvailability();
    const AdWatchResult watched = co_await result;
    co_return watched;
}

engine::Task<AdWatchResult> ApplovinMaxAdProvider::ShowRewardedAd(std::string placement) {
    // Only logs; the show goes on after CloseStillPending has ended the earlier ad as closed.
    if (interstitialPending_ || rewardedPending_)
        engine::Log::Error(
            "ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing previous.");
    CloseStillPending();
    // Checked after the earlier ad is ended, so that ad is closed even when this call returns
    // NotAvailable.
    if (!HasRewardedVideos()) co_return AdWatchResult::NotAvailable;
    rewardedPending_.emplace();
    auto result = rewardedPending_->Wait();
    sdk_->ShowRewarded(settings_.rewardedUnit, placement);
    RaiseRewardedAvailability();
    const AdWatchResult watched = co_await result;
    co_return watched;
}

void ApplovinMaxAdProvider::ShowBanner() {
    // The banner is created on the first show only; later calls reuse it.
    if (!bannerCreated_) {
        sdk_->CreateBanner(settings_.bannerUnit);
        bannerCreated_ = true;
    }
    sdk_->ShowBanner(settings_.bannerUnit);
}

void ApplovinMaxAdProvider::HideBanner() {
    if (bannerCreated_) sdk_->HideBanner(settings_.bannerUnit);
}

void ApplovinMaxAdProvider::OnInterstitialLoaded(const std::string& unit) {
    RaiseInterstitialAvailability();
    engine::Log::Info("Interstitial is loaded: {}", sdk_->AdInfo(unit));
    // A successful load ends the run of failures, so the next failure waits 2 seconds again.
    interstitialAttempts_ = 0;
}

void ApplovinMaxAdProvider::OnInterstitialLoadFailed(const std::string& unit, int errorCode) {
    engine::Log::Warning("Failed to load interstitial: {}. Error code: {}", unit, errorCode);
    // AdOver raises the availability event itself, so the other branch raises it only when no ad
    // is pending.
    if (interstitialPending_)
        AdOver(Format::Interstitial, AdWatchResult::NotAvailable);
    else
        RaiseInterstitialAvailability();
    ScheduleRetry(Format::Interstitial);
}

void ApplovinMaxAdProvider::OnInterstitialDisplayFailed(const std::string& unit, int errorCode) {
    engine::Log::Warning("Failed to display interstitial: {}. Error code: {}", unit, errorCode);
    Load(Format::Interstitial);
    AdOver(Format::Interstitial, AdWatchResult::Closed);
}

void ApplovinMaxAdProvider::OnInterstitialHidden(const std::string& unit) {
    engine::Log::Info("Interstitial is dismissed: {}", unit);
    // The next load is requested before the waiting caller gets its result.
    Load(Format::Interstitial);
    AdOver(Format::Interstitial, AdWatchResult::Closed);
}

void ApplovinMaxAdProvider::OnInterstitialClicked(const std::string& unit) {
    engine::Log::Info("Interstitial is clicked: {}", unit);
}

void ApplovinMaxAdProvider::OnRewardedLoaded(const std::string& unit) {
    RaiseRewardedAvailability();
    engine::Log::Info("Rewarded is loaded: {}", sdk_->AdInfo(unit));
    rewardedAttempts_ = 0;
}

void ApplovinMaxAdProvider::OnRewardedLoadFailed(const std::string& unit, int errorCode) {
    engine::Log::Warning("Failed to load rewarded: {}. Error code: {}", unit, errorCode);
    ScheduleRetry(Format::Rewarded);
}

void ApplovinMaxAdProvider::OnRewardedDisplayFailed(const std::string& unit, int errorCode) {
    engine::Log::Warning("Failed to display rewarded: {}. Error code: {}", unit, errorCode);
    AdOver(Format::Rewarded, AdWatchResult::Closed);
    Load(Format::Rewarded);
}

void ApplovinMaxAdProvider::OnRewardedDisplayed(const std::string& unit) {
    engine::Log::Info("Rewarded is displayed: {}", unit);
}

void ApplovinMaxAdProvider::OnRewardedClicked(const std::string& unit) {
    engine::Log::Info("Rewarded is clicked: {}", unit);
}

void ApplovinMaxAdProvider::OnRewardedHidden(const std::string& unit) {
    engine::Log::Info("Rewarded is dismissed: {}", unit);
    // Closes the ad as unwatched only if no reward came first; after OnRewardReceived the slot is
    // empty and the Watched result stands.
    AdOver(Format::Rewarded, AdWatchResult::Closed);
    Load(Format::Rewarded);
}

void ApplovinMaxAdProvider::OnRewardReceived(const std::string& unit, const std::string& reward) {
    engine::Log::Info("Reward is received: {} ({})", reward, unit);
    // The caller gets its result as soon as the reward arrives, without waiting for the ad to be
    // hidden; the next load is left to OnRewardedHidden.
    AdOver(Format::Rewarded, AdWatchResult::Watched);
}

}  // namespace rumpus::ads
