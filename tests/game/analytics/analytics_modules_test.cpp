// The analytics modules in their order: who registers when, and the social SDK's late start.
#include <gtest/gtest.h>

#include <thread>

#include "game/analytics/analytics_installer.h"
#include "game/analytics/analytics_platform.h"
#include "game/analytics/platforms/platform_installers.h"
#include "game/analytics/recording_sdks.h"
#include "support/engine_fixture.h"

namespace rumpus::analytics {
namespace {

using testing::CallLog;

// Runs the analytics installers over recording SDKs that write into one shared log, then sends
// events and reads who received them. InstallAndStart works in two passes: all modules bind first,
// and only then is each initializer injected and prepared, so an initializer can use what a later
// module bound. The social SDK stays unfinished until a test calls CompleteInit, and its effect on
// the platforms appears with the next frame.
class AnalyticsModules : public testing_support::EngineTest {
  protected:
    // Binds the recording SDKs, then installs and starts the modules as the frame does.
    void InstallAndStart() {
        injector_.Bind<IMetricaSdk>().ToValue(std::make_shared<testing::RecordingMetricaSdk>(calls_));
        injector_.Bind<IFirebaseSdk>().ToValue(std::make_shared<testing::RecordingFirebaseSdk>(calls_));
        injector_.Bind<IAttributionSdk>().ToValue(attribution_);
        injector_.Bind<ISocialSdk>().ToValue(social_);
        std::vector<std::unique_ptr<core::IModuleInstaller>> modules;
        modules.push_back(std::make_unique<AnalyticsInstaller>());
        modules.push_back(std::make_unique<YandexMetricaAnalyticsInstaller>());
        modules.push_back(std::make_unique<AnalyticsAppsFlyerPlatformInstaller>());
        modules.push_back(std::make_unique<DebugLogAnalyticsInstaller>());
        modules.push_back(std::make_unique<AnalyticsFacebookPlatformInstaller>());
        modules.push_back(std::make_unique<FirebaseAnalyticsInstaller>());
        for (auto& module : modules) module->ContextInstaller()->ExecuteAfterBind(injector_, commands_);
        for (auto& module : modules) {
            // A module may have no initializer; it then takes part in the binding pass only.
            if (auto initializer = module->LogicInitializer()) {
                injector_.InjectInto(*initializer);
                initializer->Prepare();
            }
        }
        // Kept in the fixture so that the modules outlive this method, since the social start ends
        // later in the test.
        modules_ = std::move(modules);
    }
    std::vector<std::string> Receivers(const std::string& event) {
        // Startup calls such as "af:start" are cleared away, so the result holds this one event's
        // receivers. The event has no tag and is therefore offered to every platform.
        calls_.calls.clear();
        injector_.GetInstance<IAnalytics>()->TrackGameEventWithTag(std::nullopt, event, {});
        return calls_.calls;
    }

    // Declared first because the SDKs below are built from it and write to it: it must exist
    // before them and be destroyed after them.
    CallLog calls_;
    std::shared_ptr<testing::RecordingAttributionSdk> attribution_ =
        std::make_shared<testing::RecordingAttributionSdk>(calls_);
    std::shared_ptr<testing::RecordingSocialSdk> social_ =
        std::make_shared<testing::RecordingSocialSdk>(calls_);
    ioc::Injector injector_;
    // Takes the injector in its initializer, so it must stay declared after it.
    ioc::CommandBinder commands_{injector_};
    std::vector<std::unique_ptr<core::IModuleInstaller>> modules_;
};

TEST_F(AnalyticsModules, PlatformsRegisterInModuleOrderAndTheSocialOneOnTheMainThreadWhenItsStartEnds) {
    WriteJson("AppsFlyerSettings.json", {{"AppsFlyerDeveloperKey", "k-123-secret"}, {"IsDebugLog", false}});
    InstallAndStart();
    // Both interfaces must lead to one object. With two, platforms would register in one while
    // events went to the other.
    EXPECT_EQ(injector_.GetInstance<IAnalytics>(),
              std::dynamic_pointer_cast<IAnalytics>(injector_.GetInstance<IAnalyticsPlatformRegistry>()));
    EXPECT_EQ(calls_.calls, (std::vector<std::string>{"af:start", "fr:app_open"}));
    // The vectors are compared in order, and "fb" is absent because the social SDK has not
    // finished starting.
    EXPECT_EQ(Receivers("x"), (std::vector<std::string>{"af:x", "am:x", "fr:x"}));
    EXPECT_TRUE(log_->Contains("Debug Analytics: <color=green>x: ()</color>"));
    // The key written to the settings above must not appear in the log.
    EXPECT_FALSE(log_->Contains("k-123-secret"));

    std::vector<std::string> ids;
    auto token = injector_.GetInstance<AnalyticsFacebookPlatformInstaller::FacebookIdReceived>()->AddListener(
        [&](std::string id) { ids.push_back(std::move(id)); });
    social_->userId = "user-7";
    // The SDK completes on a thread of its own; nothing changes until the main thread runs.
    std::thread([this] {
        // The join below waits for this thread, so the main thread reads the flag and the ids
        // afterwards without a race.
        social_->initialized = true;
        social_->CompleteInit();
    }).join();
    // Still no "fb": the completion came on the other thread and has not been handed over yet.
    EXPECT_EQ(Receivers("y"), (std::vector<std::string>{"af:y", "am:y", "fr:y"}));
    // One frame runs the handed-over work, which delivers the id and registers the social
    // platform.
    Frames(1);
    EXPECT_EQ(ids, std::vector<std::string>{"user-7"});
    EXPECT_EQ(Receivers("z"), (std::vector<std::string>{"af:z", "am:z", "fr:z", "fb:z"}));
}

TEST_F(AnalyticsModules, AFailedSocialStartStillRegistersAndMissingSettingsLeaveAttributionOff) {
    InstallAndStart();
    EXPECT_TRUE(log_->Contains("AppsFlyer settings could not be loaded!"));
    // With no settings file written there is no "af:start", yet the platform is registered and
    // receives events below.
    EXPECT_EQ(calls_.calls, std::vector<std::string>{"fr:app_open"});
    social_->CompleteInit();  // completed, but not initialised: no activation, no id
    Frames(1);
    EXPECT_EQ(Receivers("x"), (std::vector<std::string>{"af:x", "am:x", "fr:x"}));
    // Registered, but its events are skipped while the SDK is not initialised.
    social_->initialized = true;
    // No second completion and no frame come before this, so "fb" can only appear because the
    // platform was already registered.
    EXPECT_EQ(Receivers("x"), (std::vector<std::string>{"af:x", "am:x", "fr:x", "fb:x"}));
}

}  // namespace
}  // namespace rumpus::analytics
