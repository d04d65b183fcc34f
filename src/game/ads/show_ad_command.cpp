/*
 * Makes an interstitial one step of a command sequence. Execute retains the command and decides
 * whether an ad is due; if not, it releases at once, otherwise ShowAndRelease waits for the ad and
 * releases afterwards, even when showing it failed. WaitForAdComplete gives routines the same wait
 * as a condition to poll.
 */
#include "game/ads/show_ad_command.h"

#include "engine/log/log.h"
#include "game/levels/i_level_provider.h"
#include "game/meta/statistics/i_player_statistic.h"
#include "ioc/resolver.h"

namespace rumpus::ads {

void ShowAdCommand::Inject(ioc::Resolver& r) {
    advertiser_ = r.Get<IAdvertiser>();
    levels_ = r.Get<levels::ILevelProvider>();
    statistic_ = r.Get<meta::IPlayerStatistic>();
}

void ShowAdCommand::Execute() {
    Retain();
    const std::string placement = Placement();
    const int32_t level = levels_->CurrentLevelNumber();
    if (statistic_->WatchedRewarded() || !advertiser_->HasInterstitialAndNotCapped(placement, level)) {
        engine::Log::Info("No interstitial at {} after level {}", placement, level);
        Release();
        return;
    }
    ShowAndRelease().Forget("ShowAdCommand");
}

engine::Task<void> ShowAdCommand::ShowAndRelease() {
    const std::string placement = Placement();
    try {
        auto shown = advertiser_->ShowInterstitialAd(placement);
        const AdWatchResult result = co_await shown;
        engine::Log::Info("Interstitial at {} after level {}: {}", placement, levels_->CurrentLevelNumber(),
                          engine::EnumName(result));
    } catch (const engine::TaskCancelled&) {
        // Cancellation, which PendingAdResult raises when the engine stops, must leave without
        // Release, or the sequence would go on during shutdown. It needs its own handler ahead of
        // the general one, which carries on to Release.
        throw;
    } catch (const std::exception& e) {
        engine::Log::Error("The interstitial at {} failed: {}", placement, e.what());
    }
    // The level flow waits on this sequence: it goes on whatever the ad did.
    Release();
}

WaitForAdComplete::WaitForAdComplete(IAdvertiser& advertiser, std::string placement)
    : task_(std::make_shared<engine::Task<AdWatchResult>>(
          advertiser.ShowInterstitialAd(std::move(placement)))) {}

// The returned function shares ownership of the task, so it can outlive this object.
std::function<bool()> WaitForAdComplete::Done() const {
    auto task = task_;
    return [task] { return task->IsDone(); };
}

}  // namespace rumpus::ads
