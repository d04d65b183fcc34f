/*
 * Drives windows made by the UI builder through opening, closing and destruction, and compares
 * what happened with expected lists. The fixture's events_ collects the life cycle signals in the
 * order they come, destroyed_ counts the Destroyed signal separately, and the builder's list of
 * current windows tells what is still open. SetUp registers the small window classes and writes a
 * template for each, so a test creates a window by type, steps frames for the animation and then
 * looks at these records.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/registry.h"
#include "game/ui/info_pop_up.h"
#include "game/ui/ui_background.h"
#include "ui_fixture.h"

namespace {

using rumpus::ui::UiRootType;
using rumpus::ui::Window;

class SlideWindow : public Window {};
class StaticWindow : public Window {
  public:
    bool IsStatic() const override { return true; }
};
// The options type that VanishingWindow accepts. OtherOptions in a later test shares the interface
// but is a different type, which is what makes it a mismatch.
struct NoOptions : rumpus::ui::IWindowOptions {};
// Destroys itself while it prepares, as a duplicate pop-up does.
class VanishingWindow : public rumpus::ui::OptionsWindow<NoOptions> {
  protected:
    // Runs while the window is being opened, so the window is already on its way out when
    // CreateWindow returns it.
    void Prepare() override { DestroyWindow(); }
};
class BackedWindow : public Window {
  public:
    bool CloseOnBackgroundClick() const override { return true; }
};

class WindowLifeCycleTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Registry::Register<SlideWindow>("SlideWindow");
        engine::Registry::Register<StaticWindow>("StaticWindow");
        engine::Registry::Register<VanishingWindow>("VanishingWindow");
        engine::Registry::Register<BackedWindow>("BackedWindow");
        // One fader in an array: a slide of 0.2 s. It leaves a span between Opening and Opened in
        // which a test can interfere.
        const nlohmann::json slide = {{{"type", "BottomUpFader"}, {"delta", 300}, {"duration", 0.2}}};
        for (const char* name : {"SlideWindow", "StaticWindow", "VanishingWindow"}) WriteWindow(name, slide);
        // No fader here, so two frames are enough for this window to be open in the background
        // test.
        WriteWindow("BackedWindow");
    }
    // Kept apart from events_, whose expected lists hold no entry for destruction.
    int destroyed_ = 0;
    // Adds the listener after CreateWindow has returned, so it counts a destruction only if
    // Destroyed is raised later than that.
    Window& Open(Window& w) {
        w.Destroyed.AddListener([this] { ++destroyed_; });
        return w;
    }
};

// One row of the table: what to do, the signals expected in order, how many windows stay listed
// and how many were destroyed.
struct LifeCycleCase {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> signals;
    size_t openAfter;
    int destroyed;
};

TEST_F(WindowLifeCycleTest, SignalsComeInOrderAndEachWindowClosesOnce) {
    // The explicit reference return type matters: a deduced one would be a value, and Close has to
    // act on the window the builder holds.
    auto slide = [this]() -> Window& { return Open(builder_->CreateWindow<SlideWindow>(UiRootType::Local)); };
    const std::vector<LifeCycleCase> cases = {
        {"open", [&] { slide(); }, {"Opening", "Opened"}, 1, 0},
        {"open twice",
         [&] {
             slide();
             slide();
         },
         {"Opening", "Opening", "Opened", "Opened"},
         2,
         0},
        {"close during opening",
         [&] {
             Window& w = slide();
             // Two frames are well inside the 0.2 s slide, so Close comes before Opened.
             Frames(2);
             w.Close();
         },
         // The superseded fade in still ends (with the fade out), so nobody waits for Opened.
         {"Opening", "Closing", "Opened", "Closed"},
         0,
         1},
        {"close twice",
         [&] {
             Window& w = slide();
             Frames(30);
             w.Close();
             // The window is still sliding out at the second Close. That repeats Closing, but
             // Closed and the destruction must still come once.
             Frames(2);
             w.Close();
         },
         {"Opening", "Opened", "Closing", "Closing", "Closed"},
         0,
         1},
        {"static window ignores close",
         [this] {
             Window& w = Open(builder_->CreateWindow<StaticWindow>(UiRootType::Local));
             Frames(30);
             w.Close();
         },
         {"Opening", "Opened"},
         1,
         0},
        {"destroy during prepare",
         [this] {
             // Open still gets a usable reference although the window destroyed itself in Prepare,
             // and the expected count of 1 shows that Destroyed comes after the listener was
             // added.
             Open(builder_->CreateWindow<VanishingWindow>(UiRootType::Local, std::make_shared<NoOptions>()));
             EXPECT_FALSE(builder_->IsAnyWindowsOpened()) << "listed right after it destroyed itself";
         },
         {"Opening"},
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already called SetUp and will call TearDown after the body, so this order
        // keeps the calls paired while giving each case fresh state. The lambdas read builder_
        // when they run and therefore use the new one.
        TearDown();
        SetUp();
        // The fixture object is the same for the whole table, so the count must be cleared by
        // hand, after the teardown of the previous case.
        destroyed_ = 0;
        c.run();
        Frames(60);
        EXPECT_EQ(events_, c.signals);
        EXPECT_EQ(builder_->CurrentWindows().size(), c.openAfter);
        EXPECT_EQ(destroyed_, c.destroyed);
    }
}

TEST_F(WindowLifeCycleTest, BackgroundSitsBehindItsWindowAndItsFirstClickCloses) {
    Window& w = builder_->CreateWindow<BackedWindow>(UiRootType::Local, nullptr, /*withBackground=*/true);
    auto& container = *root_->windowsParent;
    // Two children: the background at index 0 and the window at index 1. The lower index is drawn
    // first.
    ASSERT_EQ(container.ChildCount(), 2u);
    EXPECT_EQ(container.GetChild(1), &w.GetTransform()) << "the background is drawn first, under the window";
    auto* background = container.GetChild(0)->GetGameObject().GetComponent<rumpus::ui::UiBackground>();
    ASSERT_NE(background, nullptr);
    Frames(2);
    // Both clicks come in the same frame. The single Closing expected below shows that the second
    // click does not reach Close, which would have repeated the signal.
    background->Click();
    background->Click();
    Frames(5);
    EXPECT_EQ(events_, (std::vector<std::string>{"Opening", "Opened", "Closing", "Closed"}));
    EXPECT_EQ(container.ChildCount(), 0u) << "window and background are gone";
}

TEST_F(WindowLifeCycleTest, TemplatesLoadFromTheWindowFolderAndAMissingOneIsAnErrorEveryTime) {
    EXPECT_NO_THROW(builder_->CreateWindow<SlideWindow>());
    EXPECT_TRUE(log_->Contains("loading UI/SlideWindow"));
    class Unpackaged : public Window {};
    // Two attempts, because a failed lookup must not be remembered: the folder is searched again
    // and the same error is thrown.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            builder_->CreateWindow<Unpackaged>();
            ADD_FAILURE() << "a window without a template opened";
        } catch (const rumpus::ui::WindowNotFoundError& e) {
            EXPECT_STREQ(e.what(), "Can't find window prefab for: Unpackaged");
        }
    }
    EXPECT_EQ(log_->Count("loading UI/Unpackaged"), 2) << "a missing template is looked for again";
    // The template exists, so this failure comes from the root: the fixture offers none of type
    // Global.
    EXPECT_THROW(builder_->CreateWindow<SlideWindow>(UiRootType::Global), rumpus::ui::UiRootNotFoundError);
}

TEST_F(WindowLifeCycleTest, OptionsOfTheWrongTypeLeaveTheWindowUnshown) {
    struct OtherOptions : rumpus::ui::IWindowOptions {};
    // The mismatch is logged instead of thrown, and it stops the window before Opening, unlike the
    // table's destroy case, which gets that far.
    builder_->CreateWindow<VanishingWindow>(UiRootType::Local, std::make_shared<OtherOptions>());
    EXPECT_TRUE(log_->Contains("options must have type"));
    EXPECT_TRUE(events_.empty());
}

TEST_F(WindowLifeCycleTest, ASecondInfoPopUpWithTheSameTextIsDroppedAndTheFirstClosesByItself) {
    WriteJson("UI/InfoPopUp",
              {{"name", "InfoPopUp"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "InfoPopUp"}, {"lifetime", 1}}}}});
    builder_->ShowInfoPopUp("Saved");
    builder_->ShowInfoPopUp("Saved");
    builder_->ShowInfoPopUp("Other");
    // Three requests with two different texts give two listed windows, while the dropped duplicate
    // is still a child of its parent.
    EXPECT_EQ(builder_->CurrentWindows().size(), 2u);
    EXPECT_EQ(root_->popUpsParent->ChildCount(), 3u);  // the duplicate goes at the end of the frame
    engine::Time::SetTimeScale(0.0);                   // its lifetime is real time
    Frames(90);
    EXPECT_FALSE(builder_->IsAnyWindowsOpened());
}

}  // namespace
