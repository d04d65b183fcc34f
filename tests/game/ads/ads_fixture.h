/*
 * Wires the advertising services into an injector for tests, with the outside world replaced by
 * doubles that a test steers through shared pointers. A show started on the advertiser reaches the
 * scripted provider, which answers at once, throws, or waits until the test resolves its pending
 * result. Meanwhile the recording sounds keep the mute balance, and listeners attached during
 * set-up turn the ad signals into lines of text in the order they arrive. Time comes from two
 * sources: the manual clock moves only when told to, while engine time moves with stepped frames.
 */
#pragma once
// The advertising module's services over a scripted provider and a hand-set clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/ads/ad_disabler.h"
#include "game/ads/ad_watch_history.h"
#include "game/ads/advertiser.h"
#include "game/ads/pending_ad_result.h"
#include "game/core/framework/coroutine_provider.h"
#include "game/saves/saveable.h"
#include "game/sound/i_sounds.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace testing_support {

namespace ads = rumpus::ads;

class ManualTime : public ads::ITimeProvider {
  public:
    // Starts 50 years of 365 days after the epoch, so tests can subtract seconds or hours without
    // getting near zero.
    rumpus::saves::UtcTime now = rumpus::saves::UtcTime(std::chrono::hours(24 * 365 * 50));
    rumpus::saves::UtcTime CurrentTime() override { return now; }
    // The amount is cut to whole milliseconds, so 0.0005 moves nothing. A negative amount sets the
    // clock back.
    void Advance(double seconds) { now += std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)); }
};

// A provider whose ads end when the test says so (or at once, or by throwing).
class ScriptedProvider : public ads::IAdProvider {
  public:
    // One flag answers all four availability questions, so rewarded and interstitial ads are ready
    // or missing together.
    bool ready = true;
    bool throwOnShow = false;
    std::optional<ads::AdWatchResult> answerAtOnce;
    // Filled when a show starts waiting, and finished by the test through TrySetResult. It is not
    // emptied afterwards, so a value means that some show got this far, not that one is still
    // open. A later waiting show replaces it.
    std::optional<ads::PendingAdResult> showing;
    std::vector<std::string> shown;
    int bannerHides = 0;

    void Start() override {}
    bool HasRewardedVideos() override { return ready; }
    bool HasInterstitialVideos() override { return ready; }
    bool HasRewardedVideoAndNotCapped(const std::string&) override { return ready; }
    bool HasInterstitialAndNotCapped(const std::string&) override { return ready; }
    engine::Task<ads::AdWatchResult> ShowInterstitialAd(std::string placement) override {
        return Show(placement);
    }
    engine::Task<ads::AdWatchResult> ShowRewardedAd(std::string placement) override {
        return Show(placement);
    }
    void ShowBanner() override {}
    void HideBanner() override { ++bannerHides; }

  private:
    // The placement is taken by value because this is a coroutine: its frame keeps the copy while
    // the show is suspended, when a reference could dangle.
    engine::Task<ads::AdWatchResult> Show(std::string placement) {
        // Noted before the throw, so a show that fails still counts as having reached the
        // provider.
        shown.push_back(placement);
        // Checked before answerAtOnce, so throwing wins when both are set. The exception leaves a
        // coroutine body and therefore goes to the task's promise first.
        if (throwOnShow) throw std::runtime_error("the provider broke");
        if (answerAtOnce) co_return *answerAtOnce;
        showing.emplace();
        auto waiting = showing->Wait();
        const ads::AdWatchResult result = co_await waiting;
        co_return result;
    }
};

class RecordingSounds : public rumpus::sound::ISounds {
  public:
    // Mutes minus unmutes, whatever key they were given. Zero after a show means the two were
    // balanced.
    int mutes = 0;
    bool throwOnMute = false;
    bool SoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool) override {}
    bool MusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    void PlayTheme(std::shared_ptr<engine::audio::AudioClip>, float) override {}
    void PlaySound(std::shared_ptr<engine::audio::AudioClip>, float, double, float, double) override {}
    void Mute(const std::string&) override {
        // Thrown before the count goes up, so a failed mute leaves the balance as it was.
        if (throwOnMute) throw std::runtime_error("the mixer broke");
        ++mutes;
    }
    void Unmute(const std::string&) override { --mutes; }
    bool IsMuted() const override { return mutes > 0; }
    void ApplySettings(bool, bool) override {}
};

// Runs routines on the test engine's frames.
class FrameCoroutines : public rumpus::core::ICoroutineProvider {
  public:
    // Only a reference is kept, so the engine must outlive this object.
    explicit FrameCoroutines(engine::Engine& engine) : engine_(engine) {}
    engine::RoutineHandle StartCoroutine(engine::Routine routine) override {
        return engine_.Routines().Start(std::move(routine), nullptr, "test coroutines");
    }
    // Does nothing: a routine started here cannot be ended early through this interface.
    void StopCoroutine(engine::RoutineHandle) override {}
    // The function is dropped and an empty handle returned, so code that relies on per-update
    // actions will see none of them run under this fixture.
    rumpus::core::ActionHandle PerformOnUpdate(std::function<void()>) override { return {}; }
    rumpus::core::ActionHandle PerformOnLateUpdate(std::function<void()>) override { return {}; }
    void StopAction(rumpus::core::ActionHandle) override {}

  private:
    engine::Engine& engine_;
};

class AdsTest : public EngineTest {
  protected:
    void SetUp() override {
        // Must come first, since the next line dereferences the engine.
        EngineTest::SetUp();
        coroutines_ = std::make_shared<FrameCoroutines>(*engine_);
        injector_.Bind<rumpus::saves::SaveRequested>().AsSingleton();
        injector_.Bind<rumpus::saves::ISaveablesRegistry>()
            .To<rumpus::saves::SaveablesRegistry>()
            .AsSingleton();
        // The fixture keeps its own pointer to each value bound this way, so a test can change the
        // clock, provider, sounds or config after the services have been created.
        injector_.Bind<ads::ITimeProvider>().ToValue(time_);
        injector_.Bind<ads::IAdProvider>().ToValue(provider_);
        injector_.Bind<rumpus::sound::ISounds>().ToValue(sounds_);
        injector_.Bind<rumpus::core::ICoroutineProvider>().ToValue(coroutines_);
        injector_.Bind<rumpus::ads::InterstitialConfig>().ToValue(config_);
        injector_.Bind<ads::IAdDisabler>().To<ads::AdDisabler>().AsSingleton();
        injector_.Bind<ads::IAdsWatchInfoProvider>().To<ads::AdvertiserSaveDataProvider>().AsSingleton();
        injector_.Bind<ads::IAdvertiser>().To<ads::Advertiser>().AsSingleton();
        // The signals must be bound before the recorders below, which fetch each one from the
        // injector to listen to it.
        BindSignals<ads::InterstitialAdRequested, ads::InterstitialAdStarted, ads::InterstitialAdWatched,
                    ads::RewardedAdRequested, ads::RewardedAdStarted, ads::RewardedAdWatched,
                    ads::BannerRequested, ads::BannerStarted, ads::BannerWatched>();
        connections_.push_back(
            injector_.Get<rumpus::saves::SaveRequested>()->AddListener([this] { ++saveRequests_; }));
        Record2<ads::InterstitialAdRequested>("int requested");
        Record1<ads::InterstitialAdStarted>("int started");
        Record2<ads::InterstitialAdWatched>("int watched");
        Record2<ads::RewardedAdRequested>("rew requested");
        Record1<ads::RewardedAdStarted>("rew started");
        Record2<ads::RewardedAdWatched>("rew watched");
        Record2<ads::BannerRequested>("banner requested");
        Record1<ads::BannerStarted>("banner started");
        Record1<ads::BannerWatched>("banner watched");
    }
    // Frames until the given seconds of unscaled (real, here simulated) time have passed.
    void RunSimulated(double seconds) {
        // Whole frames are stepped until the end is reached, so the run can overshoot by part of a
        // frame. Tests should leave room for that.
        const double end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() < end) engine_->Step();
    }
    ads::IAdvertiser& Advertiser() { return *injector_.Get<ads::IAdvertiser>(); }
    ads::AdvertiserSaveDataProvider& History() {
        // Tests need Clear, Records and Serialize from the concrete class. If the interface is
        // ever bound to another type, the reference cast throws std::bad_cast.
        return dynamic_cast<ads::AdvertiserSaveDataProvider&>(*injector_.Get<ads::IAdsWatchInfoProvider>());
    }
    // The result of a finished task, or none while it runs.
    static std::optional<ads::AdWatchResult> Outcome(engine::Task<ads::AdWatchResult>& task) {
        if (!task.IsDone()) return std::nullopt;
        return task.Result();
    }

    ioc::Injector injector_;
    std::shared_ptr<ManualTime> time_ = std::make_shared<ManualTime>();
    std::shared_ptr<ScriptedProvider> provider_ = std::make_shared<ScriptedProvider>();
    std::shared_ptr<RecordingSounds> sounds_ = std::make_shared<RecordingSounds>();
    std::shared_ptr<rumpus::ads::InterstitialConfig> config_ =
        std::make_shared<rumpus::ads::InterstitialConfig>();
    std::shared_ptr<FrameCoroutines> coroutines_;
    std::vector<std::string> signals_;
    int saveRequests_ = 0;

  private:
    // Singletons matter here: the fixture's listeners and the code that dispatches must get the
    // same signal object.
    template <class... Signals>
    void BindSignals() {
        (injector_.Bind<Signals>().AsSingleton(), ...);
    }
    template <class S>
    void Record1(const std::string& name) {
        connections_.push_back(injector_.Get<S>()->AddListener(
            [this, name](std::string p) { signals_.push_back(name + " " + p); }));
    }
    template <class S, class A>
    void RecordTwo(const std::string& name) {
        // The name is captured by value because the listener outlives this call. A bool argument
        // reads as "ready" or "none", an enum by its name: true with "Shop" under "int requested"
        // gives "int requested ready Shop".
        connections_.push_back(injector_.Get<S>()->AddListener([this, name](A a, std::string p) {
            if constexpr (std::is_same_v<A, bool>)
                signals_.push_back(name + " " + (a ? "ready" : "none") + " " + p);
            else
                signals_.push_back(name + " " + engine::EnumName(a) + " " + p);
        }));
    }
    template <class S>
    void Record2(const std::string& name) {
        // The first argument's type is worked out from the signal's base class. A signal that is
        // not a bool and string one is taken to carry an AdWatchResult.
        if constexpr (std::is_base_of_v<ioc::Signal<bool, std::string>, S>)
            RecordTwo<S, bool>(name);
        else
            RecordTwo<S, ads::AdWatchResult>(name);
    }
    // Declared last and so destroyed first, while the signal list and the counter that the
    // listeners write to still exist.
    std::vector<ioc::ScopedConnection> connections_;
};

}  // namespace testing_support
