// The game module in the running game: its services and the level module's resolve, the signal
// catalogue runs the sequences players meet, the debug keys and the level chooser reach the level
// loop, and old saves keep their reward progress.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/input/keyboard.h"
#include "game/analytics/i_fps_counter_signal.h"
#include "game/gameplay/character/hits/processor_settings.h"
#include "game/gameplay/world/enemies/i_enemy_signals.h"
#include "game/gameplay/world/tutorial/i_tutorial_signals.h"
#include "game/input/i_debug_hot_keys.h"
#include "game/input/input_provider.h"
#include "game/input/joystick.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_chooser_view.h"
#include "game/levels/level_config_provider.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "game/levels/level_state.h"
#include "game/levels/prefab_levels_validator.h"
#include "game/meta/shop/i_item_signals.h"
#include "game/saves/save_converter.h"
#include "game/saves/save_signals.h"
#include "game_start_fixture.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace rumpus;

// Each instance has the same signature whatever T is, so services and signals of unrelated types
// can share one table of plain function pointers.
template <class T>
bool Resolves(ioc::Injector& injector) {
    return injector.GetInstance<T>() != nullptr;
}

class RumpusInstallerTest : public wiring_test::GameStartTest {
  protected:
    // The order matters: the content is written before Splash loads, and the listener is added
    // only after the opening level is prepared. That first preparation is therefore not counted,
    // and prepared_ starts every test at zero.
    void SetUp() override {
        GameStartTest::SetUp();
        CopyPackagedContent("Input");
        // Every packaged area but one, without its drawing: level 5's area is missing.
        for (const auto& entry :
             fs::directory_iterator(testing_support::TestsDir().parent_path() / "content/Levels/Generated")) {
            const std::string id = entry.path().stem().string();
            if (id == "area_main_02") continue;
            // The stub's areaId is the stem of its own file, so area_main_01.json declares
            // area_main_01. The area skipped above gets no stub, which is what the refused choice
            // in the last test depends on.
            WriteContent(
                "Levels/Generated/" + id + ".json",
                R"({"name": "area", "components": [{"type": "PrefabArea", "areaId": ")" + id + R"("}]})");
        }
        engine_->Scenes().LoadScene("Splash");
        ASSERT_TRUE(RunUntilStarted());
        ASSERT_TRUE(RunUntilPrepared());
        prepared_ = 0;
        prepareConnection_ = Get<levels::PrepareLevel>()->AddListener([this](const levels::LevelRef& level) {
            ++prepared_;
            preparedNumber_ = level->LevelNumber;
        });
    }

    // Looked up from the scene on each call, and every step is dereferenced unchecked. It can be
    // used only once the scene with AppRoot has been loaded.
    ioc::Injector& Injector() {
        return engine::GameObject::Find("AppRoot")
            ->GetComponent<core::AppRoot>()
            ->Context()
            ->InjectionBinder();
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return Injector().GetInstance<T>();
    }
    bool RunUntilPrepared() {
        auto state = Get<levels::ILevelStateProvider>();
        // Waits on the state and not on the PrepareLevel signal, which tells only that preparing
        // was asked for. The limit of 600 ends the wait for a level that never gets there, and the
        // callers' ASSERT_TRUE then stops the test.
        return engine_->RunUntil([&] { return state->CurrentState() == levels::LevelState::Prepared; }, 600);
    }
    // Counts the dispatches of a signal without arguments.
    template <class S>
    ioc::ScopedConnection Count(int& count) {
        // The listener writes through a reference, so the counter has to outlive the connection.
        // Callers declare the counter first, and locals are destroyed in reverse order.
        return Get<S>()->AddListener([&count] { ++count; });
    }

    int prepared_ = 0;
    // Means something only after prepared_ has risen above zero. Until then it holds 0 and not the
    // number of the opening level.
    int32_t preparedNumber_ = 0;
    ioc::ScopedConnection prepareConnection_;
};

TEST_F(RumpusInstallerTest, EveryBoundServiceAndSharedSignalResolves) {
    const struct Case {
        const char* name;
        bool (*resolves)(ioc::Injector&);
    } cases[] = {
        {"Joystick", &Resolves<input::Joystick>},
        {"ProcessorSettings", &Resolves<gameplay::character::ProcessorSettings>},
        {"ILevelBuilder", &Resolves<levels::ILevelBuilder>},
        {"ILevelProvider", &Resolves<levels::ILevelProvider>},
        {"ILevelConfigProvider", &Resolves<levels::ILevelConfigProvider>},
        {"ILevelsValidator", &Resolves<levels::ILevelsValidator>},
        {"ILevelStateProvider", &Resolves<levels::ILevelStateProvider>},
        {"IDebugHotKeys", &Resolves<input::IDebugHotKeys>},
        {"ItemUnlocked", &Resolves<meta::ItemUnlocked>},
        {"VipItemUnlocked", &Resolves<meta::VipItemUnlocked>},
        {"ShopOpened", &Resolves<meta::ShopOpened>},
        {"ShopClosed", &Resolves<meta::ShopClosed>},
        {"EnemyKilled", &Resolves<gameplay::world::EnemyKilled>},
        {"TutorialCompleted", &Resolves<gameplay::world::TutorialCompleted>},
        {"FPSCounterSignal", &Resolves<analytics::FPSCounterSignal>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool resolved = false;
        // A throw is caught here and recorded as a failure of this row, so one broken binding
        // doesn't keep the later rows from being checked. The trace above puts the row's name in
        // the message.
        EXPECT_NO_THROW(resolved = c.resolves(Injector()));
        EXPECT_TRUE(resolved);
    }
}

TEST_F(RumpusInstallerTest, AVersionNineSaveKeepsItsRewardProgress) {
    // The old format nests the reward flags of item 4 under Tasks, TaskItems and RewardSaveData.
    // After the conversion the two flags sit directly beside the Id in the Rewards section, and
    // the Tasks section is gone.
    std::optional<saves::Json> save = saves::Json::parse(R"({"header": {"serializationVersion": 9},
        "Tasks": {"TaskItems": [{"Id": 4, "RewardSaveData": {"IsTaken": true, "IsWatched": true}}]}})");
    Get<saves::ISaveConverter>()->ConvertToLatest(save);
    EXPECT_EQ((*save)["Rewards"],
              saves::Json::parse(R"({"Rewards": [{"Id": 4, "IsTaken": true, "IsWatched": true}]})"));
    EXPECT_FALSE(save->contains("Tasks"));
}

TEST_F(RumpusInstallerTest, HotKeysEndOrRestartTheLevel) {
    // The numbers are the dispatches expected from one key press. C gives one LevelCompleting and
    // one LevelEnded with no new preparation, while R also prepares a level. X is the control row:
    // a key outside the three must dispatch none of these signals.
    const struct Case {
        const char* key;
        int completing, failing, restarting, ended, prepared;
    } cases[] = {
        {"C", 1, 0, 0, 1, 0},
        {"F", 0, 1, 0, 1, 0},
        {"R", 0, 0, 1, 1, 1},  // back home with the same level
        {"X", 0, 0, 0, 0, 0},
    };
    // Read before any key is pressed, so the restart row can show that R prepares the same level
    // number.
    const int32_t level = Get<levels::ILevelProvider>()->CurrentLevelNumber();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        int completing = 0, failing = 0, restarting = 0, ended = 0;
        // The connections and their counters live inside the loop body, so each row counts from
        // zero and no listener of an earlier row is still adding.
        auto a = Count<levels::LevelCompleting>(completing);
        auto b = Count<levels::LevelFailing>(failing);
        auto d = Count<levels::LevelRestarting>(restarting);
        auto e = Count<levels::LevelEnded>(ended);
        // A fixture member, unlike the other counters, so it has to be reset by hand for each row.
        prepared_ = 0;
        engine::input::Keyboard::Press(c.key);
        Frames(1);
        // The key is down for exactly one frame. Releasing it and beginning a new keyboard frame
        // keeps the press from being seen again, either in the second frame or by the next row.
        engine::input::Keyboard::Release(c.key);
        engine::input::Keyboard::BeginFrame();
        Frames(1);
        EXPECT_EQ(completing, c.completing);
        EXPECT_EQ(failing, c.failing);
        EXPECT_EQ(restarting, c.restarting);
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(prepared_, c.prepared);
        if (!c.prepared) continue;
        EXPECT_EQ(preparedNumber_, level);
        // Only the restart brings a new level, and the next row has to start with that level
        // prepared and not halfway through.
        ASSERT_TRUE(RunUntilPrepared());
    }
}

TEST_F(RumpusInstallerTest, TheLevelEndTurnsInputOffBeforeAnyDelay) {
    auto provider = Get<input::IInputProvider>();
    const std::vector<std::function<void()>> ends = {[this] { Get<levels::LevelCompleting>()->Dispatch(); },
                                                     [this] { Get<levels::LevelFailing>()->Dispatch(); }};
    for (const auto& dispatch : ends) {
        // Switched on again for each end. Otherwise the second case would pass merely because the
        // first had left input off.
        provider->Enable();
        dispatch();
        EXPECT_FALSE(provider->IsEnabled()) << "off inside the dispatch, not a frame or a delay later";
    }
}

TEST_F(RumpusInstallerTest, UnlocksBecomeTheCommonUnlockAndAPurchaseOneSaveRequest) {
    std::vector<std::string> unlocked;
    ioc::ScopedConnection listening =
        Get<meta::ItemUnlocked>()->AddListener([&](const std::string& id) { unlocked.push_back(id); });
    Get<meta::LegItemUnlocked>()->Dispatch("leg_blade");
    Get<meta::HandItemUnlocked>()->Dispatch("hand_gold");
    Get<meta::WeaponItemUnlocked>()->Dispatch("pistol_red");
    // Comparing the whole list checks three things at once: each kind of unlock is forwarded,
    // exactly once, and with its id unchanged.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"leg_blade", "hand_gold", "pistol_red"}));

    int saveRequests = 0;
    // Counting starts after the three unlocks, so only requests caused by the purchase are
    // included.
    auto counting = Count<saves::SaveRequested>(saveRequests);
    Get<meta::ItemBought>()->Dispatch("leg_blade");
    EXPECT_EQ(saveRequests, 1);
}

TEST_F(RumpusInstallerTest, TheLevelChooserRestartsIntoTheChosenLevelOrChangesNothing) {
    auto chooser = Get<levels::LevelChooserView>();
    auto provider = Get<levels::ILevelProvider>();
    EXPECT_TRUE(chooser->Choose(3));
    EXPECT_EQ(provider->CurrentLevelNumber(), 3);
    // No frame has run since Choose, so the preparation must have been dispatched inside the call.
    EXPECT_EQ(prepared_, 1);
    EXPECT_EQ(preparedNumber_, 3);
    ASSERT_TRUE(RunUntilPrepared());

    // Level 5 needs the area that SetUp left out. The refusal has to come before any change: the
    // current number stays 3, prepared_ stays 1, and the reason is logged once.
    EXPECT_FALSE(chooser->Choose(5));
    EXPECT_EQ(provider->CurrentLevelNumber(), 3);
    EXPECT_EQ(prepared_, 1);
    EXPECT_EQ(log_->Count("Cannot choose level 5: Area with id area_main_02 wasn't found"), 1);
}

}  // namespace
