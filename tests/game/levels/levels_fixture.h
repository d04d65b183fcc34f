/*
 * Gives the level tests a small, complete level set and a container wired with the real level
 * services, not fakes. SetUp fills the configs object, writes an area file for the areas its
 * configs name, and then binds the services, so a test can resolve them at once. The configs
 * object is shared with the container, which lets a test change the order afterwards and have the
 * services see it. Signals are singletons, so what a test dispatches reaches the services
 * listening in the same container.
 */
#pragma once
// A small level set in a scratch content folder, and a container with the level services over it.
#include <nlohmann/json.hpp>

#include "game/levels/level_based_configs.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_config_provider.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "game/levels/level_state_tracker.h"
#include "game/saves/save_signals.h"
#include "game/saves/saveable.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace testing_support {

namespace configs = rumpus::configs;
namespace levels = rumpus::levels;

// One root object carrying PrefabArea, a floor and a marker child to find it by.
inline nlohmann::json AreaDocument(const std::string& areaId) {
    // The extra braces matter: nlohmann turns a list of string-first pairs into an object and
    // other lists into an array. Without them "components" and "children" would be single objects
    // instead of arrays of one.
    return {{"name", areaId},
            {"components", {{{"type", "PrefabArea"}, {"areaId", areaId}}}},
            {"children", {{{"name", "Floor"}}}}};
}

class LevelsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // t1 | m1 m2 m3, then a loop over m2 m3. m1 and m2 share an area.
        configs_->LevelsOrder.TutorialLevelsOrder = {"t1"};
        configs_->LevelsOrder.MainLevelsOrder = {"m1", "m2", "m3"};
        configs_->LevelsOrder.CyclingEnabled = true;
        // Counts main levels from 1, so 2 is m2 and the loop is two levels long.
        configs_->LevelsOrder.CyclingStartNumber = 2;
        AddConfig("t1", "area_t");
        AddConfig("m1", "area_m");
        AddConfig("m2", "area_m");
        AddConfig("m3", "area_boss");
        for (const char* area : {"area_t", "area_m", "area_boss"}) WriteArea(area);

        injector_.Bind<levels::LevelBasedConfigs>().ToValue(configs_);
        injector_.Bind<rumpus::saves::SaveRequested>().AsSingleton();
        injector_.Bind<rumpus::saves::ISaveablesRegistry>()
            .To<rumpus::saves::SaveablesRegistry>()
            .AsSingleton();
        // No StartLevelOverride is bound here, so the provider must work without one. The test
        // that needs an override builds its own container.
        injector_.Bind<levels::ILevelConfigProvider>().To<levels::LevelConfigProvider>().AsSingleton();
        injector_.Bind<levels::ILevelBuilder>().To<levels::PrefabLevelBuilder>().AsSingleton();
        injector_.Bind<levels::ILevelProvider>().To<levels::LevelProvider>().AsSingleton();
        injector_.Bind<levels::ILevelStateProvider>().To<levels::LevelStateTracker>().AsSingleton();
        BindSignals<levels::PrepareLevel, levels::LevelReadyToStart, levels::LevelStarted,
                    levels::LevelCompleting, levels::LevelFailing, levels::LevelCompleted,
                    levels::LevelFailed, levels::LevelEnded>();
    }

    template <class... Signals>
    void BindSignals() {
        (injector_.Bind<Signals>().AsSingleton(), ...);
    }

    void AddConfig(const std::string& levelId, const std::string& areaId) {
        auto config = std::make_shared<levels::LevelConfig>();
        config->LevelId = levelId;
        config->AreaId = areaId;
        configs_->LevelConfigs.push_back(config);
        // Runs after each added config, so no test has to remember it after its last AddConfig.
        configs_->PostProcess();
    }
    void WriteArea(const std::string& areaId) {
        // The file name and the areaId inside it are kept the same, because levels load areas by
        // file name.
        WriteJson("Levels/Generated/" + areaId + ".json", AreaDocument(areaId));
    }

    // Hands out the concrete class, as tests call members on it such as Deserialize. The unchecked
    // cast holds as long as ILevelProvider is bound to LevelProvider above.
    std::shared_ptr<levels::LevelProvider> Provider() {
        return std::static_pointer_cast<levels::LevelProvider>(
            injector_.GetInstance<levels::ILevelProvider>());
    }

    // For signals sent without a value. PrepareLevel and LevelReadyToStart carry a level and are
    // dispatched directly.
    template <class S>
    void Dispatch() {
        injector_.GetInstance<S>()->Dispatch();
    }

    std::shared_ptr<levels::LevelBasedConfigs> configs_ = std::make_shared<levels::LevelBasedConfigs>();
    ioc::Injector injector_;
};

}  // namespace testing_support
