/*
 * Starts the app with a small catalog of modules and checks which values reach the configuration
 * objects: the packaged ones, those of a LoopbackServer, or the packaged ones again when the
 * remote fails. A test that wants a remote must set the address variable before it calls StartApp,
 * since fetching is one of the start steps. The fixture clears that variable before and after a
 * test. For the unanswered remote, a second catalog puts the clock held by WaitClock() into the
 * configs module.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/resources/resources.h"
#include "game/configs/filling/configurable_provider.h"
#include "game/configs/jumping_wait_clock.h"
#include "game/configs/localization/l10n.h"
#include "game/configs/localization/prepare_localization_command.h"
#include "game/configs/loopback_server.h"
#include "game/configs/module/configs_commands.h"
#include "game/configs/module/configs_debug_view.h"
#include "game/configs/module/configs_module_installer.h"
#include "game/configs/remote/remote_config_settings.h"
#include "game/core/core_installer.h"
#include "game/core/framework/start_app.h"
#include "game/core/framework/start_modules_command.h"
#include "game/levels/level_based_configs.h"
#include "game/meta/wallet/wallet_config.h"
#include "game/wiring/rumpus_config.h"
#include "support/app_fixture.h"

namespace rumpus::configs {
namespace {

using rumpus::levels::LevelBasedConfigs;
using rumpus::levels::LevelPlayType;
using rumpus::meta::WalletConfig;
using rumpus::wiring::RumpusConfig;

using namespace rumpus::core;

// The configuration steps of the start sequence, in their order, without scenes.
class StartStepsModule : public ModuleInstaller, public AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Test.StartSteps"; }

  protected:
    void ExecuteAfterBind() override {
        // The fetch begins before the modules start and its result is applied after them, so the
        // time the modules take to start also counts as time for the remote to answer.
        CommandBinder->Bind<StartApp>()
            .To<PrepareLocalizationCommand>()
            .To<InitConfigsFetchingCommand>()
            .To<StartModulesCommand>()
            .To<ApplyFetchedConfigsCommand>()
            .InSequence();
    }
};

std::vector<ModuleEntry> Catalog() {
    return {ModuleEntry::Of<StartStepsModule>("StartStepsModule"),
            ModuleEntry::Of<CoreInstaller>("CoreInstaller"),
            ModuleEntry::Of<ConfigsModuleInstaller>("ConfigsModuleInstaller")};
}

// The configs module waiting on a clock the test holds, with all the time it wants to end a fetch at exit.
std::shared_ptr<testing::JumpingWaitClock>& WaitClock() {
    // The modules are named in the catalog by type alone, so a constructor argument cannot carry
    // the clock; this static does. It is null until a test assigns it.
    static std::shared_ptr<testing::JumpingWaitClock> clock;
    return clock;
}

// WaitClock() is read while the module is being constructed. A test must therefore assign the
// clock before StartApp; an assignment made later does not reach a module that already exists.
struct ClockedConfigsModule : ConfigsModuleInstaller {
    ClockedConfigsModule()
        : ConfigsModuleInstaller(
              DefaultConfigServiceProviders,
              FetchTiming{.clock = WaitClock(), .shutdownWait = std::chrono::seconds(60)}) {}
};

std::vector<ModuleEntry> ClockedCatalog() {
    return {ModuleEntry::Of<StartStepsModule>("StartStepsModule"),
            ModuleEntry::Of<CoreInstaller>("CoreInstaller"),
            ModuleEntry::Of<ClockedConfigsModule>("ClockedConfigsModule")};
}

// The packaged configuration keys, one file each.
std::vector<std::string> PackagedConfigKeys() {
    std::vector<std::string> keys;
    // The iteration order of a directory is unspecified, so callers may rely on the number of keys
    // and on which keys are present, but not on their order. A file shop.json yields the key
    // "shop".
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::PackagedRoot() / "Configs"))
        if (entry.path().extension() == ".json") keys.push_back(entry.path().stem().string());
    return keys;
}

// A multi-config property takes every key that begins with its own: with Key() "level_" it would
// fill both "level_01" and "level_02". An ordinary property needs the exact key.
bool Fills(const ConfigProperty& property, const std::string& key) {
    return property.isMultiConfig ? key.starts_with(property.Key()) : key == property.Key();
}

class ConfigsModule : public testing_support::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The localization state and the environment variable belong to the process and not to the
        // fixture, so values left by one test would be seen by the next. Both are reset here and
        // again in TearDown.
        L10n::Reset();
        unsetenv(RemoteConfigSettings::UrlVariable);
        for (const char* path : {"Lockit.csv", "Settings/LocalizationSettings.json", "Configs"})
            CopyPackagedContent(path);
    }
    void TearDown() override {
        unsetenv(RemoteConfigSettings::UrlVariable);
        L10n::Reset();
        AppTest::TearDown();
    }
};

TEST_F(ConfigsModule, BindsItsServicesAndFillsFromPackagedValuesDuringStart) {
    auto& root = StartApp(Catalog);
    auto& injector = Injector(root);
    // StartStepsModule stands first in the catalog but last in this line, because the modules are
    // listed by priority and not by their place in the catalog.
    EXPECT_EQ(log_->Count("<color=green>Active modules ordered by priority: Lodestar.Core, Lodestar.Configs, "
                          "Test.StartSteps</color>"),
              1);
    EXPECT_EQ(log_->Count(
                  "RC: Using Firebase Remote Configs as main configs provider, Resources Configs as backup."),
              1);
    EXPECT_TRUE(injector.IsBound<IConfigProvider>());
    EXPECT_TRUE(injector.IsBound<IConfigFetcher>(kRemoteFetcher));
    EXPECT_TRUE(injector.IsBound<IConfigFetcher>(kLocalFetcher));
    // Every packaged key fills a property of exactly one configuration class, and every class fills a
    // packaged key: none of the game's classes is missing and none is there twice.
    const auto packaged = PackagedConfigKeys();
    const auto configurables = injector.GetInstance<IConfigurableProvider>()->Configurables();
    for (const auto& key : packaged) {
        SCOPED_TRACE(key);
        // A class counts once for a key even if several of its properties match, since any_of
        // stops at the first. A result of 0 means that no class reads the file, and 2 that two
        // classes claim it.
        EXPECT_EQ(std::count_if(configurables.begin(), configurables.end(),
                                [&](const auto& configurable) {
                                    const auto properties = configurable->ConfigProperties();
                                    return std::any_of(properties.begin(), properties.end(),
                                                       [&](const auto& p) { return Fills(p, key); });
                                }),
                  1);
    }
    for (const auto& configurable : configurables) {
        SCOPED_TRACE(std::string(configurable->ConfigTypeName()));
        const auto properties = configurable->ConfigProperties();
        EXPECT_TRUE(std::any_of(properties.begin(), properties.end(), [&](const auto& p) {
            return std::any_of(packaged.begin(), packaged.end(),
                               [&](const auto& key) { return Fills(p, key); });
        }));
    }

    EXPECT_TRUE(L10n::IsReady());
    EXPECT_EQ(L10n::Localize("home_shop"), "Shop");
    EXPECT_TRUE(log_->Contains("Init config fetching command"));
    auto levels = injector.GetInstance<LevelBasedConfigs>();
    EXPECT_EQ(levels->GetConfigFor("boss_01")->Type, LevelPlayType::Boss);
    EXPECT_EQ(injector.GetInstance<WalletConfig>()->Defaults.Currencies.at("Bucks"), 100);
    EXPECT_EQ(injector.GetInstance<RumpusConfig>()->Shop.PricePerItem, 600);
    // With no remote address set, the packaged source must be credited with all the keys, so the
    // number in the line equals the number of files.
    EXPECT_TRUE(log_->Contains(fmt::format("Config sources: Resources Configs ({}):", packaged.size())));

    // The debug page lists every key with its source and shows the filled objects.
    auto debugView = injector.GetInstance<ConfigsDebugView>();
    const auto rows = debugView->Rows();
    ASSERT_EQ(rows.size(), packaged.size());
    EXPECT_EQ(rows.front().key, "bucks");
    EXPECT_EQ(rows.front().source, "Resources Configs");
    const auto objects = nlohmann::json::parse(debugView->ObjectsJson());
    EXPECT_EQ(objects["RumpusConfig"]["ShopConfig"]["PricePerItem"], 600);
    EXPECT_EQ(objects["RewardsConfig"]["RewardTypes"][0]["Reward"]["$type"], "LegRewardData");
    // Running without a remote is a normal state, so it must not leave a warning or an error in
    // the log.
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning) + log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(ConfigsModule, RemoteValuesOverrideTheirKeysAndBadOnesFallBack) {
    // The shop value is good, while 2.5 is refused for BucksPerKill. Each key is decided alone:
    // shop takes the remote 450 and bucks returns to its packaged 15, even though both came in the
    // same answer.
    testing::LoopbackServer server(testing::Answer(R"({"shop": {"LevelToShow": 2, "PricePerItem": 450},
                                                        "bucks": {"BucksPerKill": 2.5}})"));
    setenv(RemoteConfigSettings::UrlVariable, server.Url().c_str(), 1);
    auto& root = StartApp(Catalog);
    auto config = Injector(root).GetInstance<RumpusConfig>();
    EXPECT_EQ(config->Shop.PricePerItem, 450);
    EXPECT_EQ(config->Bucks.BucksPerKill, 15);
    EXPECT_TRUE(log_->Contains("Exception while applying primary config values for key bucks"));
    // The line credits each source only with the keys it filled: bucks fell back to its packaged value.
    EXPECT_TRUE(log_->Contains(
        fmt::format("Config sources: Firebase Remote Configs (1): shop; Resources Configs ({}): bucks,",
                    PackagedConfigKeys().size() - 1)))
        << "remote keys that were rejected are not credited to the remote";
    const auto rows = Injector(root).GetInstance<ConfigsDebugView>()->Rows();
    const auto shop =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.key == "shop"; });
    // Ends the test here when no row has the key, because the next line dereferences the iterator.
    ASSERT_NE(shop, rows.end());
    EXPECT_EQ(shop->source, "Firebase Remote Configs");
}

TEST_F(ConfigsModule, AnUnansweredRemoteDoesNotStopTheStart) {
    // The handler never fills in an answer. Its hold of five minutes is cut short by Stop(), which
    // the server's destructor calls at the end of the test.
    testing::LoopbackServer server(
        [](testing::LoopbackServer& s, httplib::Response&) { s.HoldFor(std::chrono::minutes(5)); });
    setenv(RemoteConfigSettings::UrlVariable, server.Url().c_str(), 1);
    WaitClock() = std::make_shared<testing::JumpingWaitClock>();
    const auto began = WaitClock()->Now();
    auto& root = StartApp(ClockedCatalog);
    EXPECT_TRUE(log_->Contains("Configs fetching timeout reached."));
    // Elapsed time is read from the same clock the module waits on, so it can be compared for
    // equality. Measured on the real clock, this check would need a tolerance.
    EXPECT_EQ(WaitClock()->Now() - began, ApplyFetchedConfigsCommand::kTimeout);
    EXPECT_EQ(Injector(root).GetInstance<RumpusConfig>()->Shop.PricePerItem, 600);

    // The player quits while the server holds the request: it is broken off, not waited for.
    while (server.Requests() == 0) std::this_thread::yield();
    // The loop above has already seen the request arrive, so the engine goes down while the answer
    // is being held, and not before the connection was made.
    engine_.reset();
    // The expected text carries both events: the wait that ran out during the start, and the
    // cancellation caused by quitting.
    EXPECT_TRUE(
        log_->Contains("Remote config loading error: canceled = True, faulted = False, timedOut = True"));
}

TEST_F(ConfigsModule, NoProviderIsAnInstallationErrorOfTheModule) {
    // The provider factory returns an empty set, which the module must report while it is being
    // installed. The catalog leaves out the start steps, as the error appears before any of them
    // would matter.
    struct NoProviders : ConfigsModuleInstaller {
        NoProviders() : ConfigsModuleInstaller([] { return ConfigServiceProviders{}; }) {}
    };
    StartApp([] {
        return std::vector<ModuleEntry>{ModuleEntry::Of<CoreInstaller>("CoreInstaller"),
                                        ModuleEntry::Of<NoProviders>("NoProviders")};
    });
    EXPECT_EQ(log_->Count(
                  "Error installing Lodestar.Configs module. Exception details:\r\nNo service providers for "
                  "Lodestar.Configs. There should be at lease Resource service provider."),
              1);
}

}  // namespace
}  // namespace rumpus::configs
