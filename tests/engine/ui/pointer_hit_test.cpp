// Pointer hit-testing and widget events: topmost target, canvas groups, buttons, toggles.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using namespace engine::ui;

class PointerHits : public testing_support::UiTest {};

TEST_F(PointerHits, TopmostRaycastTargetWins) {
    auto& canvas = MakeCanvas();
    auto& back = MakeImage(canvas, "Back", {100, 100}, {200, 200});
    // Back spans 0..200 on both axes and Front 100..200, so (150, 150) lies in both, (80, 80) only
    // in Back and (300, 300) in neither.
    auto& front = MakeImage(canvas, "Front", {150, 150}, {100, 100});  // later sibling: drawn on top
    EXPECT_EQ(UiSystem::Raycast({150, 150}), &front);
    EXPECT_EQ(UiSystem::Raycast({80, 80}), &back);
    EXPECT_EQ(UiSystem::Raycast({300, 300}), nullptr);

    front.raycastTarget = false;
    EXPECT_EQ(UiSystem::Raycast({150, 150}), &back) << "a non-target lets the pointer through";
    front.GetGameObject().SetActive(false);
    // Disabling the component is enough to take a graphic out of hit-testing, even though its
    // object stays active.
    back.SetEnabled(false);
    EXPECT_EQ(UiSystem::Raycast({150, 150}), nullptr) << "hidden and disabled graphics are not hit";
}

TEST_F(PointerHits, CanvasGroupsPassRaycastsThroughOrDisableWidgets) {
    auto& canvas = MakeCanvas();
    auto& under = MakeImage(canvas, "Under", {100, 100}, {200, 200});
    // The panel fills the whole canvas, so its bottom-left corner is the screen's. Cover therefore
    // lies exactly over Under, and whichever is hit depends on the group alone.
    auto& panel = MakeRect(canvas, "Panel", {720, 1280});
    auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    auto& image = MakeImage(panel.GetGameObject(), "Cover", {100, 100}, {200, 200});
    auto& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Frames(1);

    EXPECT_EQ(UiSystem::Raycast({100, 100}), &image);
    group.blocksRaycasts = false;
    EXPECT_EQ(UiSystem::Raycast({100, 100}), &under) << "the group lets pointers through to what is below";
    group.blocksRaycasts = true;

    // Unlike blocksRaycasts, this leaves the image hittable: the press is consumed but no click
    // follows. The button's own flag is untouched, so IsInteractable must take the group into
    // account.
    group.interactable = false;
    EXPECT_TRUE(UiSystem::PointerDown(0, {100, 100})) << "a disabled widget still swallows the pointer";
    EXPECT_TRUE(UiSystem::PointerUp(0, {100, 100}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsInteractable());

    group.interactable = true;
    UiSystem::PointerDown(0, {100, 100});
    UiSystem::PointerUp(0, {100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerHits, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto& canvas = MakeCanvas();
    auto& a = MakeImage(canvas, "A", {100, 100}).GetGameObject().AddComponent<Button>();
    auto& b = MakeImage(canvas, "B", {400, 100}).GetGameObject().AddComponent<Button>();
    int aClicks = 0, bClicks = 0;
    a.onClick.AddListener([&] { ++aClicks; });
    b.onClick.AddListener([&] { ++bClicks; });
    Frames(1);

    UiSystem::PointerDown(0, {100, 100});
    EXPECT_TRUE(a.IsPressed());
    // A spans 50..150 and B 350..450 across, so this release lands squarely on B. The press still
    // belongs to A, which must drop its pressed state without either button clicking.
    UiSystem::PointerUp(0, {400, 100});
    EXPECT_FALSE(a.IsPressed());
    EXPECT_EQ(aClicks + bClicks, 0) << "released over another button";

    // The false result tells the caller that the UI did not take the press. Pointer 1 is used to
    // show that capture is kept per pointer id.
    EXPECT_FALSE(UiSystem::PointerDown(1, {600, 600})) << "empty space is the game's";
    EXPECT_FALSE(UiSystem::IsPressCaptured(1));
    UiSystem::PointerUp(1, {600, 600});

    // Press and release are at different points, but both lie inside A. A click needs the same
    // button, not the same pixel.
    UiSystem::PointerDown(0, {120, 90});
    EXPECT_TRUE(UiSystem::IsPressCaptured(0));
    UiSystem::PointerUp(0, {80, 110});
    EXPECT_EQ(aClicks, 1);

    a.interactable = false;
    UiSystem::PointerDown(0, {100, 100});
    UiSystem::PointerUp(0, {100, 100});
    EXPECT_EQ(aClicks, 1) << "not interactable";
}

TEST_F(PointerHits, ChildGraphicRoutesTheClickToItsButtonAndTintFollowsState) {
    auto& canvas = MakeCanvas();
    auto& image = MakeImage(canvas, "Button", {200, 200}, {200, 100});
    auto& button = image.GetGameObject().AddComponent<Button>();
    // The icon is anchored to the button's bottom-left corner at (100, 150), so it is centred on
    // (110, 160) and spans 85..135 by 135..185. The press at (120, 170) hits it, and having no
    // Button of its own, it passes the press to its parent's.
    auto& label = MakeImage(image.GetGameObject(), "Icon", {10, 10}, {50, 50});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Frames(1);

    EXPECT_EQ(UiSystem::Raycast({120, 170}), &label);
    UiSystem::PointerDown(0, {120, 170});
    // The tint is read only after a frame has run, here and after each later state change.
    Frames(1);
    EXPECT_EQ(image.Tint(), button.pressedColor);
    // This point is on the button but off the icon. The click still counts, since both graphics
    // lead to the same button.
    UiSystem::PointerUp(0, {200, 200});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.Tint(), button.normalColor);
    button.interactable = false;
    Frames(1);
    EXPECT_EQ(image.Tint(), button.disabledColor);
}

TEST_F(PointerHits, ToggleFlipsAndShowsItsCheckMark) {
    auto& canvas = MakeCanvas();
    auto& box = MakeImage(canvas, "Box", {100, 100});
    auto& check = MakeImage(box.GetGameObject(), "Check", {50, 50}, {40, 40});
    // The mark covers 80..120 of the box, right under the click at (100, 100). As a non-target it
    // leaves the press to the box that carries the toggle.
    check.raycastTarget = false;
    auto& toggle = box.GetGameObject().AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Frames(1);
    EXPECT_FALSE(check.Enabled());

    UiSystem::PointerDown(0, {100, 100});
    UiSystem::PointerUp(0, {100, 100});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    // The silent setter changes the state without an event, and setting the same value again is no
    // change. Only the click's true is therefore recorded.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(PointerHits, ListenerThatThrowsIsLoggedAndOthersStillRun) {
    auto& canvas = MakeCanvas();
    auto& button = MakeImage(canvas, "Buy", {100, 100}).GetGameObject().AddComponent<Button>();
    int after = 0;
    // The throwing listener is added first, so the second one runs only if the exception is caught
    // around each listener and not around the whole event.
    button.onClick.AddListener([] { throw std::runtime_error("no money"); });
    button.onClick.AddListener([&] { ++after; });
    Frames(1);
    UiSystem::PointerDown(0, {100, 100});
    UiSystem::PointerUp(0, {100, 100});
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log_->Contains("no money"));
}

}  // namespace
