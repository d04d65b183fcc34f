// The level provider: building levels from the order, configs and stored areas, and the saved
// level number with the faults that must not cost the player their progress.
#include <gtest/gtest.h>

#include "levels_fixture.h"

namespace rumpus::levels {
namespace {

using testing_support::LevelsTest;

// A save with just the level number set; the other fields, if any, keep their defaults.
LevelSave Saved(int32_t level) {
    LevelSave save;
    save.level = level;
    return save;
}

TEST_F(LevelsTest, BuildsLevelsWithTheirOrderConfigAndArea) {
    auto builder = injector_.GetInstance<ILevelBuilder>();
    struct Row {
        int32_t player;
        std::string id, area;
        int32_t levelNumber;
        LevelType type;
        int32_t loop;
    };
    // The fixture has one tutorial and three main levels, with a loop over m2 and m3. Level 5 is
    // the first looped one, on pass (5 - 1 - 1) / 2 + 1 = 2, and level 6 is on pass 4 / 2 + 1 = 3.
    for (const Row& row : std::vector<Row>{{1, "t1", "area_t", 1, LevelType::Tutorial, 1},
                                           {2, "m1", "area_m", 1, LevelType::Main, 1},
                                           {5, "m2", "area_m", 2, LevelType::Looped, 2},
                                           {6, "m3", "area_boss", 3, LevelType::Looped, 3}}) {
        SCOPED_TRACE(row.player);
        auto level = builder->BuildLevel(row.player);
        EXPECT_EQ(level->LevelNumber, row.levelNumber);
        EXPECT_EQ(level->Config.LevelId, row.id);
        EXPECT_EQ(level->AreaPrefab->areaId, row.area);
        EXPECT_EQ(level->Order().Type, row.type);
        EXPECT_EQ(level->Order().Loop, row.loop);
    }
    // Levels sharing an area share its loaded template.
    EXPECT_EQ(builder->BuildLevel(2)->AreaPrefab, builder->BuildLevel(3)->AreaPrefab);
}

TEST_F(LevelsTest, MissingConfigsAndAreasAreNamedErrors) {
    // The cast is unchecked and relies on the fixture binding ILevelBuilder to PrefabLevelBuilder.
    // Change that binding and this line must change too.
    auto builder = std::static_pointer_cast<PrefabLevelBuilder>(injector_.GetInstance<ILevelBuilder>());
    // The container holds this same configs object, so the edit reaches a builder that already
    // exists. Player level 3 is then the second main level, "gone", which has no config.
    configs_->LevelsOrder.MainLevelsOrder = {"m1", "gone"};
    EXPECT_THROW(
        {
            try {
                builder->BuildLevel(3);
            } catch (const LevelConfigNotFoundError& e) {
                EXPECT_STREQ(e.what(), "Cannot find config for gone");
                throw;
            }
        },
        LevelConfigNotFoundError);
    // An id that steps out of the area folder gets the same error as an id with no file, with the
    // id quoted as it was asked for.
    for (const std::string id : {"area_none", "../Configs/levels_order", ""}) {
        try {
            builder->GetArea(id);
            ADD_FAILURE() << id;
        } catch (const AreaNotFoundError& e) {
            EXPECT_EQ(std::string(e.what()), "Area with id " + id + " wasn't found");
        }
    }
    // Nothing is cached for a missing area: once stored, it loads.
    WriteArea("area_none");
    EXPECT_EQ(builder->GetArea("area_none")->areaId, "area_none");
}

TEST_F(LevelsTest, AnotherLevelByNumberLeavesTheCurrentLevelAsItWas) {
    auto provider = Provider();
    provider->MoveTo(5);  // m2, looped
    const auto current = provider->CurrentLevel();
    ASSERT_EQ(current->Config.LevelId, "m2");
    // Number 3 maps to the same config object: building it must not rewrite the current level's order.
    auto other = provider->GetLevelByNumber(3);
    EXPECT_EQ(other->Order().Type, LevelType::Main);
    EXPECT_EQ(provider->CurrentLevelNumber(), 5);
    // Compares pointers: the provider must still hold the very same level object, not an equal one
    // built again.
    EXPECT_EQ(provider->CurrentLevel(), current);
    EXPECT_EQ(current->Order().Type, LevelType::Looped);
    // The pass belongs to player level 5. Had the order been written into the shared m2 config,
    // building number 3 would have turned it into Main, pass 1.
    EXPECT_EQ(current->Order().Loop, 2);
}

TEST_F(LevelsTest, MovingOnBuildsTheNextLevelAndAsksForASave) {
    auto provider = Provider();
    int saves = 0;
    auto token = injector_.GetInstance<saves::SaveRequested>()->AddListener([&] { ++saves; });
    provider->PrepareInitial();
    EXPECT_EQ(provider->CurrentLevelNumber(), 1);
    ASSERT_TRUE(provider->CurrentLevel());
    EXPECT_EQ(provider->CurrentLevel()->Config.LevelId, "t1");
    // Preparing the first level asks for no save; the move to level 2 below is what raises the
    // count to 1.
    EXPECT_EQ(saves, 0);
    provider->MoveToNext();
    EXPECT_EQ(provider->CurrentLevelNumber(), 2);
    EXPECT_EQ(provider->CurrentLevel()->Config.LevelId, "m1");
    EXPECT_EQ(provider->Serialize().level, 2);
    EXPECT_EQ(saves, 1);
    // A level that cannot be built changes nothing and saves nothing.
    configs_->LevelsOrder.MainLevelsOrder = {"m1", "gone"};
    // Player level 3 now maps to "gone". The next level has to be built before the number moves or
    // a save is asked for, otherwise the player would be left on a number without its level.
    EXPECT_THROW(provider->MoveToNext(), LevelConfigNotFoundError);
    EXPECT_EQ(provider->CurrentLevelNumber(), 2);
    EXPECT_EQ(saves, 1);
}

// A number below 1 is replaced by 1, while a valid number whose level cannot be built is kept,
// with no current level and one logged error. Writing the save again then keeps the player's
// progress.
TEST_F(LevelsTest, ApplyingASaveKeepsTheNumberEvenWhenTheLevelCannotBeBuilt) {
    struct Case {
        const char* what;
        int32_t saved;
        std::optional<int32_t> commandLine;
        int32_t number;
        const char* levelId;  // nullptr: no level built
        const char* logged;   // nullptr: nothing to look for
    };
    // The main list is reordered below to m1, m3, m2, dropped behind the tutorial t1. So 3 means
    // m3, 4 means m2 with its missing area, and 5 means the id without a config.
    const std::vector<Case> cases = {
        {"a saved 0", 0, std::nullopt, 1, "t1", "below 1"},
        {"a negative save", -7, std::nullopt, 1, "t1", "below 1"},
        {"a plain save", 3, std::nullopt, 3, "m3", nullptr},
        {"the command line over the save", 4, 3, 3, "m3", "asked on the command line"},
        {"an id the configuration dropped", 5, std::nullopt, 5, nullptr, "Cannot find config for dropped"},
        {"an area that is not stored", 4, std::nullopt, 4, nullptr, "Area with id area_gone wasn't found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own container, because the provider is a singleton and the start
        // level override differs from case to case.
        ioc::Injector injector;
        auto configs = std::make_shared<LevelBasedConfigs>(*configs_);
        configs->LevelsOrder.MainLevelsOrder = {"m1", "m3", "m2", "dropped"};
        configs->LevelsOrder.CyclingEnabled = false;
        // The m2 config is cloned before its area is changed. Copying the configs object does not
        // copy what its shared pointers point to, so an edit in place would reach the fixture's m2
        // as well.
        auto changed = std::make_shared<LevelConfig>(*configs->GetConfigFor("m2"));
        changed->AreaId = "area_gone";
        configs->ConfigMapping["m2"] = changed;
        injector.Bind<LevelBasedConfigs>().ToValue(configs);
        injector.Bind<saves::SaveRequested>().AsSingleton();
        injector.Bind<saves::ISaveablesRegistry>().To<saves::SaveablesRegistry>().AsSingleton();
        injector.Bind<ILevelConfigProvider>().To<LevelConfigProvider>().AsSingleton();
        injector.Bind<ILevelBuilder>().To<PrefabLevelBuilder>().AsSingleton();
        injector.Bind<StartLevelOverride>().ToValue(
            std::make_shared<StartLevelOverride>(StartLevelOverride{c.commandLine}));
        injector.Bind<LevelProvider>().AsSingleton();
        auto provider = injector.GetInstance<LevelProvider>();
        // Cleared after the provider is made, so the checks below see just what Deserialize logs.
        log_->Clear();

        EXPECT_NO_THROW(provider->Deserialize(Saved(c.saved), saves::UtcNow()));
        EXPECT_EQ(provider->CurrentLevelNumber(), c.number);
        // The command line number is written back too: with 4 saved and 3 asked for, the next save
        // holds 3.
        EXPECT_EQ(provider->Serialize().level, c.number);
        if (c.levelId) {
            ASSERT_TRUE(provider->CurrentLevel());
            EXPECT_EQ(provider->CurrentLevel()->Config.LevelId, c.levelId);
        } else {
            EXPECT_FALSE(provider->CurrentLevel());
            EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1);
        }
        if (c.logged) {
            EXPECT_TRUE(log_->Contains(c.logged));
        }
    }
}

}  // namespace
}  // namespace rumpus::levels
