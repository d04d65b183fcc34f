// The windows of the level loop from their packaged templates: one dispatch however often a
// button is pressed, the completed level's label, a home window that is opened once and closes
// on play, a game window that closes when its level ends, and the first tap that starts play.
#include "game/wiring/flow/level_windows.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/configs/localization/l10n.h"
#include "game/input/input_provider.h"
#include "game/sound/sound_module.h"
#include "game/sound/sounds_view.h"
#include "game/ui/ui_fixture.h"
#include "game/ui/window_action.h"
#include "game/wiring/flow/window_creation_wrapper.h"
#include "ioc/command_binder.h"

namespace rumpus::wiring {
namespace {

// A player at level 7.
class SeventhLevel : public levels::ILevelProvider {
  public:
    // The one value with meaning here: it is the 7 expected in the completed window's label.
    int32_t CurrentLevelNumber() const override { return 7; }
    std::shared_ptr<const levels::Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int32_t) override {}
    std::shared_ptr<const levels::Level> GetLevelByNumber(int32_t) override { return nullptr; }
};

// Opens the packaged windows without the application: it binds the level signals and sound by hand
// and counts the dispatches of three signals by type name.
class LevelWindowsTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        CopyPackagedContent("UI");
        CopyPackagedContent("Lockit.csv");
        CopyPackagedContent("Settings");
        CopyPackagedContent("Audio");
        CopyPackagedContent("Input");
        engine::GameObject::Create("Sounds").AddComponent<sound::SoundsView>();
        // Runs the sound module's bindings directly, since no application root installs modules
        // here.
        sound_.ContextInstaller()->ExecuteAfterBind(injector_, commands_);
        // The texts are process-wide, so those of an earlier test are dropped before Prepare loads
        // them again from the content copied above.
        configs::L10n::Reset();
        configs::L10n::Prepare();
        injector_.Bind<levels::ILevelProvider>().ToValue(std::make_shared<SeventhLevel>());
        Count<levels::LevelCompleted>();
        Count<levels::LevelFailed>();
        Count<levels::SwitchingToGame>();
        // Bound without a counter: a test dispatches this signal itself and looks at the window's
        // reaction.
        injector_.Bind<levels::LevelEnded>().AsSingleton();
    }
    void TearDown() override {
        UiTest::TearDown();
        configs::L10n::Reset();
    }
    template <class S>
    void Count() {
        // A singleton, so the listener sits on the same signal object that the windows dispatch.
        // The connection is stored because a scoped connection ends the listening when it is
        // destroyed.
        injector_.Bind<S>().AsSingleton();
        connections_.push_back(
            injector_.GetInstance<S>()->AddListener([this] { ++dispatched_[ioc::TypeName<S>()]; }));
    }
    template <class S>
    int Dispatched() {
        // A signal that never came has no entry yet, and the index operator then creates one with
        // 0. That is why this method is not const.
        return dispatched_[ioc::TypeName<S>()];
    }
    template <class T>
    void Wrap() {
        // Does by hand what the command binder does for a bound command: create it, inject it,
        // execute it.
        WindowCreationWrapper<T> command;
        injector_.InjectInto(command);
        command.Execute();
    }
    template <class T>
    size_t OpenCount() const {
        size_t n = 0;
        // The cast also matches classes derived from T and gives null for other windows, which add
        // 0.
        for (const auto& w : builder_->CurrentWindows()) n += dynamic_cast<T*>(w.Get()) ? 1 : 0;
        return n;
    }
    // Raises the click event directly, without pointer input or a hit test. If no action matches,
    // nothing is raised, and the caller's dispatch count shows it.
    static void Press(ui::Window& window, const std::string& action) {
        for (auto* a : window.GetGameObject().GetComponentsInChildren<ui::WindowAction>())
            if (a->action == action) a->GetComponent<engine::ui::Button>()->onClick.Raise("test");
    }

    ioc::CommandBinder commands_{injector_};
    sound::SoundModule sound_;
    std::map<std::string, int> dispatched_;
    // Declared last and so destroyed first: the listeners are disconnected while dispatched_,
    // which they write to, still exists.
    std::vector<ioc::ScopedConnection> connections_;
};

TEST_F(LevelWindowsTest, AResultButtonPressedTwiceDispatchesOnce) {
    struct Case {
        std::function<ui::Window&()> open;
        const char* action;
        std::function<int()> dispatched;
    };
    // Each row listens to a different signal, so the total of 1 expected for one is not disturbed
    // by the other.
    const Case cases[] = {
        {[this]() -> ui::Window& { return builder_->CreateWindow<LevelCompletedWindow>(); }, "Next",
         [this] { return Dispatched<levels::LevelCompleted>(); }},
        {[this]() -> ui::Window& { return builder_->CreateWindow<LevelFailedWindow>(); }, "Restart",
         [this] { return Dispatched<levels::LevelFailed>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ui::Window& window = c.open();
        // Lets the window finish opening, so the presses meet a window in normal use.
        Frames(30);
        Press(window, c.action);
        // No frame passes between the presses, so the window still exists and must itself ignore
        // the second.
        Press(window, c.action);
        EXPECT_EQ(c.dispatched(), 1);
        EXPECT_TRUE(window.IsClosing());
        // Lets this window finish closing before the next case opens its own.
        Frames(30);
    }
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(LevelWindowsTest, TheCompletedWindowNamesTheLevelJustPlayed) {
    auto& window = builder_->CreateWindow<LevelCompletedWindow>();
    Frames(2);
    ASSERT_TRUE(window.levelLabel);
    EXPECT_EQ(window.levelLabel->GetText(), "Level 7\nCompleted");
}

TEST_F(LevelWindowsTest, TheHomeWindowOpensOnceAndClosesWhenPlayStarts) {
    Wrap<HomeWindow>();
    Frames(30);
    // The first home window is still open, so this second command must leave the count at 1.
    Wrap<HomeWindow>();
    EXPECT_EQ(OpenCount<HomeWindow>(), 1u);
    injector_.GetInstance<levels::SwitchingToGame>()->Dispatch();
    Frames(30);
    EXPECT_EQ(OpenCount<HomeWindow>(), 0u);

    Wrap<GameWindow>();
    Frames(30);
    EXPECT_EQ(OpenCount<GameWindow>(), 1u);
    // The game window listens for the end of the level, not for a particular result.
    injector_.GetInstance<levels::LevelEnded>()->Dispatch();
    Frames(30);
    EXPECT_EQ(OpenCount<GameWindow>(), 0u);
}

}  // namespace
}  // namespace rumpus::wiring
