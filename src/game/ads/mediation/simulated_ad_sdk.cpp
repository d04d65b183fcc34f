/*
 * Plays an ad network with timers: a load, or a show that succeeds, schedules a delayed call, and
 * that call reports the outcome to the listener. Interstitial and rewarded ads share Load, Show
 * and Finish, each with its own Unit, whose rewarded flag picks the listener methods. A load that
 * fills makes the unit ready, Show turns ready into playing, and Finish ends playing.
 */
#include "game/ads/mediation/simulated_ad_sdk.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "ioc/resolver.h"

namespace rumpus::ads {

namespace {
constexpr int kNoFill = 204;
constexpr int kDisplayFailed = -23;
}  // namespace

SimulatedAdSdk::SimulatedAdSdk(SimulatedSdkSettings settings) : settings_(settings), random_(settings.seed) {}

// Bound settings replace those given at construction. The generator is reseeded with them, so a
// given seed repeats the same run of fills and failures.
void SimulatedAdSdk::Inject(ioc::Resolver& r) {
    if (r.IsBound<AdSdkSettings>()) {
        settings_ = r.Get<AdSdkSettings>()->simulated;
        random_.seed(settings_.seed);
    }
}

// The timer holds only a weak reference, so it does not keep the SDK alive. The object must be
// owned by a shared_ptr: otherwise weak_from_this is empty and fn never runs.
void SimulatedAdSdk::After(double seconds, std::function<void(SimulatedAdSdk&)> fn) {
    std::weak_ptr<SimulatedAdSdk> self = weak_from_this();
    engine::tween::DelayedCall(
        seconds,
        [self, fn = std::move(fn)] {
            if (auto sdk = self.lock()) fn(*sdk);
        },
        /*ignoreTimeScale=*/true);
}

void SimulatedAdSdk::Initialize() {
    After(settings_.latency, [](SimulatedAdSdk& sdk) {
        if (sdk.listener_) sdk.listener_->OnSdkInitialized();
    });
}

void SimulatedAdSdk::Load(Unit& unit, const std::string& id) {
    unit.loads.push_back(engine::Time::UnscaledTime());
    // The outcome is fixed at the request, not at the answer. With failLoads 2, the first two
    // loads of this unit fail without drawing a random number; later ones fail when the draw is at
    // or above fillRate, so 0.25 fills about one in four.
    const bool fail = static_cast<int>(unit.loads.size()) <= settings_.failLoads ||
                      std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= settings_.fillRate;
    // A plain pointer is enough: the unit is a member of the SDK, and After runs the call only
    // while the SDK exists.
    Unit* target = &unit;
    After(settings_.latency, [target, id, fail](SimulatedAdSdk& sdk) {
        if (!sdk.listener_) return;
        if (fail) {
            target->rewarded ? sdk.listener_->OnRewardedLoadFailed(id, kNoFill)
                             : sdk.listener_->OnInterstitialLoadFailed(id, kNoFill);
            return;
        }
        target->ready = true;
        target->rewarded ? sdk.listener_->OnRewardedLoaded(id) : sdk.listener_->OnInterstitialLoaded(id);
    });
}

void SimulatedAdSdk::ShowInterstitial(const std::string& unit, const std::string&) {
    Show(interstitial_, unit);
}
void SimulatedAdSdk::ShowRewarded(const std::string& unit, const std::string&) { Show(rewarded_, unit); }

void SimulatedAdSdk::Show(Unit& unit, const std::string& id) {
    ++shows_;
    // A failed display is reported inside this call, without a timer, and leaves ready as it was.
    // It still counts in Shows().
    if (!unit.ready || settings_.failDisplay) {
        if (!listener_) return;
        unit.rewarded ? listener_->OnRewardedDisplayFailed(id, kDisplayFailed)
                      : listener_->OnInterstitialDisplayFailed(id, kDisplayFailed);
        return;
    }
    unit.ready = false;
    unit.playing = true;
    unit.id = id;
    if (unit.rewarded && listener_) listener_->OnRewardedDisplayed(id);
    Unit* target = &unit;
    After(settings_.adSeconds, [target, id](SimulatedAdSdk& sdk) { sdk.Finish(*target, id, true); });
}

void SimulatedAdSdk::Finish(Unit& unit, const std::string& id, bool rewarded) {
    // Both the timer from Show and CloseRewardedEarly end here; a call that finds nothing playing
    // reports nothing.
    if (!unit.playing) return;
    unit.playing = false;
    if (!listener_) return;
    if (!unit.rewarded) {
        listener_->OnInterstitialHidden(id);
        return;
    }
    // The reward is reported before the hide, so the listener already knows of it when the ad
    // closes.
    if (rewarded) listener_->OnRewardReceived(id, "Reward");
    listener_->OnRewardedHidden(id);
}

void SimulatedAdSdk::CloseRewardedEarly() { Finish(rewarded_, rewarded_.id, false); }

std::string SimulatedAdSdk::AdInfo(const std::string& unit) {
    return fmt::format("{} (simulated network, fill rate {:.2f})", unit, settings_.fillRate);
}

}  // namespace rumpus::ads
