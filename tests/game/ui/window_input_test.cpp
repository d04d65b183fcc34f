/*
 * Checks how windows react to input from outside: clicks, the back key, and being placed at a
 * point of the 3D world. The fixture sets a fixed screen size and writes one window template whose
 * graphics deliberately do not match the window's rectangle. Clicks are handed straight to the
 * window and judged by the log. Back presses go through the keyboard and a frame of the engine,
 * and are judged by the counter each window carries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/registry.h"
#include "engine/input/keyboard.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

using rumpus::ui::Window;

// Counts its backs where the test can still read them once the window is gone.
class BackCountingWindow : public Window {
  public:
    std::shared_ptr<int> backs = std::make_shared<int>(0);
    // When false the window stays open after a back press and can count further ones.
    bool closeOnBack = false;
    void OnBackPressed() override {
        // Counted before Close, so the count does not depend on what closing does to the window.
        ++*backs;
        if (closeOnBack) Close();
    }
};

class WindowInputTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        // Comes first, because the screen, the registration and the template below build on the
        // engine and content folder it prepares.
        UiTest::SetUp();
        engine::render::Screen::SetSize(720, 1280);
        engine::Registry::Register<BackCountingWindow>("BackCountingWindow");
        // A window whose only graphics are a panel in its lower half and a hidden badge.
        WriteJson(
            "UI/BackCountingWindow",
            {{"name", "BackCountingWindow"},
             {"components",
              {{{"type", "RectTransform"}, {"sizeDelta", {600, 400}}}, {{"type", "BackCountingWindow"}}}},
             {"children",
              {{{"name", "Panel"},
                {"components",
                 {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 0.5}}},
                  {{"type", "Image"}}}},
                {"children",
                 // Sticks out below the window: still one of its graphics.
                 {{{"name", "Tab"},
                   {"components",
                    {{{"type", "RectTransform"},
                      {"anchorMin", {0.5, 0}},
                      {"anchorMax", {0.5, 0}},
                      {"pivot", {0.5, 1}},
                      {"sizeDelta", {100, 100}}},
                     {{"type", "Image"}}}}}}}},
               {{"name", "Badge"},
                {"active", false},
                {"components",
                 {{{"type", "RectTransform"},
                   {"anchorMin", {1, 1}},
                   {"anchorMax", {1, 1}},
                   {"pivot", {1, 1}},
                   {"sizeDelta", {100, 100}}},
                  {{"type", "Image"}}}}}}}});
    }
    void TearDown() override {
        // Keyboard state is static. Releasing the key here keeps a test that stopped in the middle
        // of a press from leaving it held for the next one.
        engine::input::Keyboard::Release("Escape");
        engine::input::Keyboard::BeginFrame();
        UiTest::TearDown();
    }
    BackCountingWindow& OpenWindow() { return builder_->CreateWindow<BackCountingWindow>(); }
    // The screen point of the window's own rectangle at fractions (0..1) of its size.
    static glm::vec2 At(Window& w, glm::vec2 fraction) {
        // Fractions outside 0..1 are allowed and give points beside the window: at a height of
        // 400, a y of -0.1 lies 40 units below its lower edge. The final 1 in the vector makes the
        // matrix apply its translation.
        auto& rect = *w.GetComponent<engine::ui::RectTransform>();
        const auto r = rect.GetRect();
        return glm::vec2(rect.LocalToScreen() * glm::vec4(r.min + fraction * r.size, 0, 1));
    }
    // One whole press: the key goes down, exactly one frame runs, and the key is let go, so a
    // window that gets two backs from it has been called twice within that frame.
    void PressBack() {
        engine::input::Keyboard::BeginFrame();
        engine::input::Keyboard::Press("Escape");
        Frames(1);
        engine::input::Keyboard::BeginFrame();
        engine::input::Keyboard::Release("Escape");
    }
};

TEST_F(WindowInputTest, AClickOnNoneOfTheWindowsGraphicsIsLoggedAsOutside) {
    auto& window = OpenWindow();
    struct Case {
        const char* where;
        glm::vec2 fraction;
        bool outside;
    };
    // In a window of 600 by 400 the tab covers x 250 to 350 and y -100 to 0, so the point (300,
    // -40) hits it although it lies outside the window. The badge covers the top right 100 by 100,
    // and (570, 380) is within it, but an inactive graphic does not count. The empty upper half is
    // outside too, because graphics decide and not the window's rectangle.
    const Case cases[] = {
        {"on the panel", {0.5f, 0.25f}, false},
        {"on the tab below the window", {0.5f, -0.1f}, false},
        {"in the window's empty upper half", {0.2f, 0.75f}, true},
        {"on the hidden badge", {0.95f, 0.95f}, true},
        {"beside the window", {1.5f, 0.25f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Cleared for each case, so the count below covers this click alone.
        log_->Clear();
        engine::ui::PointerEventData click{0, At(window, c.fraction), At(window, c.fraction)};
        window.OnPointerClick(click);
        EXPECT_EQ(log_->Count("Click outside of BackCountingWindow"), c.outside ? 1 : 0);
    }
}

// The window's pivot lands on the world point's screen position, wherever its anchors are.
TEST_F(WindowInputTest, AnchorToPointPutsThePivotOnTheWorldPointsScreenPosition) {
    auto& cameraObject = engine::GameObject::Create("Camera");
    // AnchorToPoint is given only the world point, so the camera has to be in place and tagged
    // before it is called.
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    cameraObject.GetTransform().SetPosition({0, 2, -10});
    const glm::vec3 point{1.5f, 0.5f, 0};
    const glm::vec2 expected(camera.WorldToScreenPoint(point));
    // Guards the test itself: the point has to be within the width of the 720 pixel screen for the
    // comparison to mean something.
    ASSERT_GT(expected.x, 0);
    ASSERT_LT(expected.x, 720);

    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"bottom left", {0, 0}, {0, 0}, {0.5f, 0.5f}},
        {"top right, pivot at a corner", {1, 1}, {1, 1}, {0, 1}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {"stretched across, pivot low", {0, 0.3f}, {1, 0.3f}, {0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& window = OpenWindow();
        auto& rect = *window.GetComponent<engine::ui::RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        window.AnchorToPoint(point);
        // The pivot is the origin of the rectangle's local space, so transforming (0, 0) gives its
        // place on the screen.
        const glm::vec2 pivot(rect.LocalToScreen() * glm::vec4(0, 0, 0, 1));
        EXPECT_NEAR(pivot.x, expected.x, 0.01f);
        EXPECT_NEAR(pivot.y, expected.y, 0.01f);
    }
}

TEST_F(WindowInputTest, TheBackKeyGoesToTheTopWindowOnly) {
    EXPECT_FALSE(builder_->BackPressed()) << "no window open";
    // Copies the shared counter, not the window. The copies remain readable after a window has
    // closed, which the top one does on the first press.
    const auto below = OpenWindow().backs;
    auto& top = OpenWindow();
    top.closeOnBack = true;
    const auto topBacks = top.backs;

    PressBack();
    EXPECT_EQ(*topBacks, 1);
    EXPECT_EQ(*below, 0);
    // A further frame without a new press must not bring another back.
    Frames(1);
    EXPECT_EQ(*topBacks, 1) << "one press, one back";

    // The top window closed on it: the next press goes to the one below.
    ASSERT_EQ(builder_->CurrentWindows().size(), 1u);
    PressBack();
    EXPECT_EQ(*topBacks, 1);
    EXPECT_EQ(*below, 1);
    // Called directly, without the key: it returns true because a window took the back, where it
    // returned false with none open.
    EXPECT_TRUE(builder_->BackPressed());
    EXPECT_EQ(*below, 2);
}

// Windows on a second root share the one list of open windows: still one back per press.
TEST_F(WindowInputTest, OnePressIsOneBackWhateverRootsTheWindowsAreOn) {
    auto& canvas = engine::GameObject::Create("GlobalCanvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    auto& global = canvas.AddComponent<rumpus::ui::UiRoot>();
    global.type = rumpus::ui::UiRootType::Global;
    global.windowsParent = &canvas.GetTransform();

    auto& local = OpenWindow();
    // Both windows close on back for a reason. If each root handled the press in turn, the first
    // would close the top window and the second would then find this one on top, raising its
    // counter to 1.
    local.closeOnBack = true;
    const auto localBacks = local.backs;
    auto& onGlobal = builder_->CreateWindow<BackCountingWindow>(rumpus::ui::UiRootType::Global);
    onGlobal.closeOnBack = true;
    const auto globalBacks = onGlobal.backs;
    PressBack();
    EXPECT_EQ(*globalBacks, 1);
    EXPECT_EQ(*localBacks, 0) << "the press was handed on twice";
}

}  // namespace
