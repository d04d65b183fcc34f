#pragma once
// Starts the game's own modules from the splash scene on a fresh engine, with small stand-ins for
// the scenes, and tells when the start sequence has run its last step.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/application.h"
#include "game/configs/localization/l10n.h"
#include "game/configs/remote/remote_config_settings.h"
#include "game/core/framework/module_discovery.h"
#include "game/core/framework/module_hooks.h"
#include "game/core/framework/start_app.h"
#include "support/app_fixture.h"

namespace wiring_test {

using namespace rumpus::core;

// Marks the end of the start sequence: appended after its last step.
struct StartEndedCommand : ioc::Command {
    static inline int ended = 0;
    void Execute() override { ++ended; }
};
struct StartEndModule : ModuleInstaller, AutoInstalledModuleAttribute {
    std::string Name() const override { return "Test.StartEnd"; }
    Priority GetPriority() const override { return Priority::Low; }

  protected:
    void ExecuteAfterBind() override {
        CommandBinder->Bind<rumpus::core::StartApp>().To<StartEndedCommand>();
    }
};

// The game's modules, which the start sequence's steps need, and the marker after them.
inline std::vector<ModuleEntry> FlowCatalog() {
    auto catalog = GameModuleCatalog();
    catalog.push_back(ModuleEntry::Of<StartEndModule>("StartEndModule"));
    return catalog;
}

class GameStartTest : public testing_support::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        rumpus::core::RegisterGameComponents();
        rumpus::configs::L10n::Reset();
        unsetenv(rumpus::configs::RemoteConfigSettings::UrlVariable);
        for (const char* path : {"Lockit.csv", "Settings", "Configs", "Audio", "AppsFlyerSettings.json"})
            CopyPackagedContent(path);
        // The game scene prepares the first level: its area, without the packaged one's drawing.
        WriteContent(
            "Levels/Generated/area_tutorial_1.json",
            R"({"name": "area", "components": [{"type": "PrefabArea", "areaId": "area_tutorial_1"}]})");
        StartEndedCommand::ended = 0;
        AppRoot::UseCatalog(FlowCatalog, BuildType::Release);
        WriteContent(
            "Scenes/Splash.json",
            R"({"objects": [{"name": "InitialSplash", "components": [{"type": "InitialSplash"}]}]})");
        WriteLoader(true);
        WriteContent("Scenes/Game.json", R"({"objects": [
            {"name": "StartSceneLoader", "components": [{"type": "StartSceneLoader"}]},
            {"name": "GameSceneChecker", "components": [{"type": "GameSceneChecker"}]},
            {"name": "Level", "components": [{"type": "PrefabLevelParent"}]},
            {"name": "Fader", "components": [{"type": "Fader"}]}]})");
        WriteContent("Scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
    }
    void TearDown() override {
        AppTest::TearDown();
        rumpus::configs::L10n::Reset();
    }
    void WriteLoader(bool withSplash) {
        WriteContent(
            "Scenes/Loader.json",
            std::string(R"({"objects": [{"name": "AppRoot", "components": [{"type": "AppRoot"}])") +
                (withSplash
                     ? R"(, "children": [{"name": "Splash", "components": [{"type": "SimpleSplash"}]}])"
                     : "") +
                R"(}, {"name": "Sounds", "components": [{"type": "SoundsView"}]}]})");
    }
    // A fresh engine and process-wide start state, for one case of a table.
    void Restart(std::function<std::vector<ModuleEntry>()> catalog) {
        engine_.reset();
        AppRoot::ResetForTesting();
        StartSceneLoader::ResetForTesting();
        rumpus::configs::L10n::Reset();
        engine::Application::ResetQuit();
        StartEndedCommand::ended = 0;
        log_->Clear();
        engine_ = std::make_unique<engine::Engine>();
        AppRoot::UseCatalog(std::move(catalog), BuildType::Release);
    }
    // Runs until the start sequence has run its last step.
    bool RunUntilStarted() {
        return engine_->RunUntil([&] { return StartEndedCommand::ended > 0; }, 300);
    }
    bool InGame() {
        auto& s = engine_->Scenes();
        return s.ActiveScene() && s.ActiveScene()->Name() == "Game";
    }
};

}  // namespace wiring_test
