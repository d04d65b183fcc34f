/*
 * Stands between game code and the ad provider. Both show calls meet in Show, which announces the
 * request, mutes the sound, awaits the provider, then unmutes, reports the result and records the
 * attempt. That history feeds the capping check behind HasInterstitialAndNotCapped, which callers
 * ask separately because showing does not repeat it. Initialize starts the provider, forwards its
 * availability events and launches a polling routine; it needs Inject to have run.
 */
#include "game/ads/advertiser.h"

#include "engine/log/log.h"
#include "game/ads/interstitial_capping.h"
#include "game/core/framework/coroutine_provider.h"
#include "game/sound/i_sounds.h"
#include "ioc/resolver.h"

namespace rumpus::ads {

void Advertiser::Inject(ioc::Resolver& r) {
    provider_ = r.Get<IAdProvider>();
    disabler_ = r.Get<IAdDisabler>();
    history_ = r.Get<IAdsWatchInfoProvider>();
    time_ = r.Get<ITimeProvider>();
    coroutines_ = r.Get<core::ICoroutineProvider>();
    sounds_ = r.Get<sound::ISounds>();
    config_ = r.Get<InterstitialConfig>();
    interstitialRequested_ = r.Get<InterstitialAdRequested>();
    interstitialStarted_ = r.Get<InterstitialAdStarted>();
    interstitialWatched_ = r.Get<InterstitialAdWatched>();
    rewardedRequested_ = r.Get<RewardedAdRequested>();
    rewardedStarted_ = r.Get<RewardedAdStarted>();
    rewardedWatched_ = r.Get<RewardedAdWatched>();
    bannerRequested_ = r.Get<BannerRequested>();
    bannerStarted_ = r.Get<BannerStarted>();
    bannerWatched_ = r.Get<BannerWatched>();
}

void Advertiser::Initialize() {
    provider_->Start();
    provider_->RewardedAdAvailabilityChanged.AddListener(
        [this](bool ready) { RewardedAdAvailabilityChanged.Raise("Advertiser", ready); });
    provider_->InterstitialAdAvailabilityChanged.AddListener(
        [this](bool ready) { InterstitialAdAvailabilityChanged.Raise("Advertiser", ready); });
    coroutines_->StartCoroutine(CheckReadiness());
}

engine::Routine Advertiser::CheckReadiness() {
    // The baseline is taken without raising an event, so polling reports only later changes.
    lastRewardedReady_ = provider_->HasRewardedVideos();
    for (;;) {
        co_await engine::WaitSecondsRealtime{kReadinessCheckSeconds};
        const bool ready = provider_->HasRewardedVideos();
        if (ready != lastRewardedReady_) {
            lastRewardedReady_ = ready;
            RewardedAdAvailabilityChanged.Raise("Advertiser", ready);
        }
        // Repeated at each check, so a banner still visible when ads are removed is hidden at the
        // next one, about a second later at most.
        if (disabler_->ShouldDisableAds()) provider_->HideBanner();
    }
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement) {
    const auto& general = config_->General;
    // All three must hold: the capping time has passed, interstitials are enabled in the config,
    // and the provider has one for this placement.
    return !IsCappedByTime(general, placement, *history_) && general.InterstitialsEnabled &&
           provider_->HasInterstitialAndNotCapped(placement);
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement, int32_t level) {
    // The threshold itself is allowed: with LevelToShowAd at 5, level 4 is refused and level 5
    // goes on to the other checks.
    if (level < config_->General.LevelToShowAd) return false;
    return HasInterstitialAndNotCapped(placement);
}

engine::Task<AdWatchResult> Advertiser::ShowInterstitialAd(std::string placement) {
    engine::Log::Info("Show Interstitial");
    // Returning before Show means no signals, no muting and no history record. Rewarded ads have
    // no such check, so they still run after ads are removed.
    if (disabler_->ShouldDisableAds()) co_return AdWatchResult::Disabled;
    auto shown = Show(false, std::move(placement));
    const AdWatchResult result = co_await shown;
    co_return result;
}

engine::Task<AdWatchResult> Advertiser::ShowRewardedAd(std::string placement) {
    engine::Log::Info("Show Rewarded");
    auto shown = Show(true, std::move(placement));
    const AdWatchResult result = co_await shown;
    co_return result;
}

engine::Task<AdWatchResult> Advertiser::Show(bool rewarded, std::string placement) {
    if (placement.empty()) {
        engine::Log::Error("Placement was not set, using generic");
        placement = rewarded ? placements::GenericRewarded : placements::GenericInterstitial;
    }
    // The two signals are different types, so one side is cast to the shared base to give the
    // conditional a common type. The same holds for the two below.
    ioc::Signal<bool, std::string>& requested =
        rewarded ? static_cast<ioc::Signal<bool, std::string>&>(*rewardedRequested_)
                 : *interstitialRequested_;
    ioc::Signal<std::string>& started =
        rewarded ? static_cast<ioc::Signal<std::string>&>(*rewardedStarted_) : *interstitialStarted_;
    ioc::Signal<AdWatchResult, std::string>& watched =
        rewarded ? static_cast<ioc::Signal<AdWatchResult, std::string>&>(*rewardedWatched_)
                 : *interstitialWatched_;

    // Readiness is only reported here; the provider is asked to show an ad even when it is false.
    requested.Dispatch(rewarded ? HasRewardedVideos() : HasInterstitialVideos(), placement);
    sounds_->Mute(kMuteReason);
    // Stays the result if the provider throws, so a failure is reported and recorded as
    // NotAvailable.
    AdWatchResult result = AdWatchResult::NotAvailable;
    try {
        auto shown =
            rewarded ? provider_->ShowRewardedAd(placement) : provider_->ShowInterstitialAd(placement);
        // Comes after the provider has accepted the call but before its result is known; a call
        // that throws at once skips it.
        started.Dispatch(placement);
        result = co_await shown;
    } catch (const engine::TaskCancelled&) {
        // Cancellation restores the sound and passes on to the caller, skipping both the watched
        // signal and the history record.
        sounds_->Unmute(kMuteReason);
        throw;
    } catch (const std::exception& e) {
        // The game must get its sound and its flow back whatever the provider does.
        engine::Log::Error("The ad provider failed to show an ad at {}: {}", placement, e.what());
    }
    sounds_->Unmute(kMuteReason);
    watched.Dispatch(result, placement);
    // Stamped when the attempt ends, whatever the result, so a failed attempt also becomes the
    // latest one in the history.
    history_->RegisterAdWatch(placement, time_->CurrentTime(), result);
    co_return result;
}

void Advertiser::ShowBanner() {
    if (disabler_->ShouldDisableAds()) {
        // A refused banner is still announced, with false for readiness, and the provider is not
        // called.
        bannerRequested_->Dispatch(false, placements::Banner);
        return;
    }
    bannerRequested_->Dispatch(true, placements::Banner);
    provider_->ShowBanner();
    // ShowBanner returns no result to wait for, so started and watched follow each other at once.
    bannerStarted_->Dispatch(placements::Banner);
    bannerWatched_->Dispatch(placements::Banner);
}

}  // namespace rumpus::ads
