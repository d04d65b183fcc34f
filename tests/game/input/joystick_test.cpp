/*
 * Checks the joystick both as a plain object and through the view that draws it. The joystick
 * listens to the provider's drag events and turns the offset from the start position into a value
 * of length 0 to 1, while starts_, ends_ and values_ record what it raises. Some tests dispatch
 * drag events on the provider directly to control the offset exactly; others send scripted input
 * through frames. The view tests add a marker and a bar and follow their alpha, scale and rotation
 * through a drag.
 */
#include <gtest/gtest.h>

#include "engine/core/math_util.h"
#include "game/input/joystick_view.h"
#include "input_fixture.h"

namespace {

using namespace rumpus::input;

class JoystickTest : public testing_support::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        joystick_ = injector_.GetInstance<Joystick>();
        // Scripted presses reach the joystick only through an enabled provider.
        provider_->Enable();
        joystick_->OnStart.AddListener([this] { ++starts_; });
        joystick_->OnEnd.AddListener([this] { ++ends_; });
        joystick_->OnDrag.AddListener([this](glm::vec2 v) { values_.push_back(v); });
    }
    // Drives the joystick through the provider's drag events.
    void DragBy(glm::vec2 start, glm::vec2 offset) {
        // The second event is derived from the first, so it carries the same start position and
        // the whole offset in one step.
        DragInfo first = DragInfo::CreateInitialDrag(start);
        provider_->OnDragStart().Dispatch(first);
        provider_->OnDrag().Dispatch(DragInfo::UpdateDrag(first, start + offset));
    }
    std::shared_ptr<Joystick> joystick_;
    int starts_ = 0;
    int ends_ = 0;
    std::vector<glm::vec2> values_;
};

TEST_F(JoystickTest, ValueIsClampedToTheSizeAndZeroInsideTheDeadZone) {
    struct Case {
        float size;
        glm::vec2 offset;
        glm::vec2 value;
        float distance;  // of the knob from the origin
    };
    // The value is the offset divided by the size, cut to length 1. For (300, 400) the length is
    // 500, so the direction (0.6, 0.8) remains and the knob stops at distance 100. The dead zone
    // does not rescale what lies beyond it: 50 of 100 is still 0.5.
    const Case cases[] = {
        {100, {5, 0}, {0, 0}, 5},
        {100, {10, 0}, {0, 0}, 10},  // at the threshold: still dead
        {100, {50, 0}, {0.5f, 0}, 50},
        {100, {0, -200}, {0, -1}, 100},  // twice the size: a unit vector
        {100, {300, 400}, {0.6f, 0.8f}, 100},
        {0, {50, 0}, {0, 0}, 0},  // no size set: no reading, never NaN
    };
    joystick_->Enable();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "size " << c.size << " offset " << c.offset.x << "," << c.offset.y);
        joystick_->Size = c.size;
        joystick_->Threshold = 10;
        values_.clear();
        DragBy({300, 300}, c.offset);
        // A step inside the dead zone also raises OnDrag, with a zero value, so listeners learn
        // that the stick is back at rest.
        ASSERT_EQ(values_.size(), 1u);
        EXPECT_TRUE(engine::IsFinite(values_[0]));
        EXPECT_NEAR(values_[0].x, c.value.x, 1e-5f);
        EXPECT_NEAR(values_[0].y, c.value.y, 1e-5f);
        EXPECT_NEAR(joystick_->Distance(), c.distance, 1e-4f);
        EXPECT_EQ(joystick_->StartPosition, glm::vec2(300, 300));
        // Closes the drag, so that the next case begins with a start of its own.
        joystick_->EndDrag();
    }
}

TEST_F(JoystickTest, EveryStartEndsExactlyOnce) {
    joystick_->Size = 100;
    joystick_->Enable();

    // A press without movement, then the joystick is turned off: the drag still ends.
    script_->Press(NextFrame(), {100, 100});
    Frames(1);
    EXPECT_TRUE(joystick_->IsDragging());
    // Turning the joystick off ends its drag. The release below arrives while it is off and must
    // not count as another end.
    joystick_->Disable();
    script_->Release(NextFrame(), {100, 100});
    Frames(2);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(ends_, 1);

    // Ends without a drag are ignored: a second end, a drag end from the provider, EndDrag.
    joystick_->Disable();
    joystick_->EndDrag();
    // Enabled again, so that the stray drag end on the next line is heard and has to be ignored
    // for want of a drag.
    joystick_->Enable();
    provider_->OnDragEnd().Dispatch(DragInfo::CreateInitialDrag({1, 1}));
    EXPECT_EQ(ends_, 1);

    // A full drag through the real input: start, steps, one end.
    const uint64_t f = NextFrame();
    script_->Drag(f, f + 4, {200, 200}, {280, 200});
    Frames(5);
    EXPECT_EQ(starts_, 2);
    EXPECT_EQ(ends_, 2);
    // The 80 pixels are covered in four frames of 20, each giving one value; the last is 80 of
    // 100, or 0.8.
    EXPECT_EQ(values_.size(), 4u);
    EXPECT_NEAR(values_.back().x, 0.8f, 1e-5f);
    EXPECT_FALSE(joystick_->IsDragging());
}

class JoystickViewTest : public JoystickTest {
  protected:
    JoystickView& MakeView(bool visible) {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>().scaleMode = engine::ui::CanvasScaleMode::ConstantPixelSize;
        auto part = [&](const char* name, glm::vec2 size) -> engine::ui::RectTransform& {
            auto& o = engine::GameObject::Create(name, &canvas.GetTransform());
            auto& rt = o.AddComponent<engine::ui::RectTransform>();
            rt.sizeDelta = size;
            // The pointer is pressed and dragged right where these images are drawn, so they must
            // not catch it as UI.
            o.AddComponent<engine::ui::Image>().raycastTarget = false;
            return rt;
        };
        auto& marker = part("Origin", {40, 40});
        auto& bar = part("Span", {10, 20});
        auto& view = canvas.AddComponent<JoystickView>();
        // All fields are filled in before the frame below, in which the view starts and passes its
        // settings to the joystick.
        view.size = 100;
        view.threshold = 5;
        view.isVisible = visible;
        view.originMarker = &marker;
        view.span = &bar;
        view.images = {marker.GetComponent<engine::ui::Image>(), bar.GetComponent<engine::ui::Image>()};
        Frames(1);
        return view;
    }
    // Reads the first image in the list, which is the origin marker.
    float Alpha(JoystickView& view) { return view.images.at(0)->color.a; }
};

TEST_F(JoystickViewTest, ShowsWhileDraggedAndFadesOutAfter) {
    auto& view = MakeView(true);
    EXPECT_EQ(joystick_->Size, 100.0f) << "the view sets the joystick up";
    EXPECT_EQ(Alpha(view), 0.0f);
    joystick_->Enable();

    // The release is queued 30 frames after the press, leaving half a second in which to look at
    // the visible view.
    script_->Press(NextFrame(), {300, 400}).Release(NextFrame() + 30, {300, 400});
    provider_->OnDrag().AddListener([](const DragInfo&) {});
    Frames(1);
    EXPECT_EQ(Alpha(view), 1.0f);
    EXPECT_TRUE(view.IsUpdating());
    EXPECT_LT(glm::distance(ScreenPosition(*view.originMarker), glm::vec2(300, 400)), 0.01f)
        << "the marker sits on the origin";

    // Pull the knob 60 px to the right: the bar stretches (60 / 20 * 4) and turns to 180 degrees.
    provider_->OnDrag().Dispatch(DragInfo::UpdateDrag(*provider_->CurrentDrag(), {360, 400}));
    Frames(1);
    EXPECT_NEAR(view.span->GetTransform().LocalScale().x, 12.0f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(view.span->GetTransform().LocalRotation())), 180.0f, 0.01f);

    Frames(30);  // released: the routine stops and the images fade over 0.2 s
    EXPECT_FALSE(view.IsUpdating());
    // The fade takes 12 frames at 60 per second, so these 15 are enough to finish it.
    Frames(15);
    EXPECT_EQ(Alpha(view), 0.0f);
    // The stretch is undone after the drag, so the bar does not keep its old length.
    EXPECT_NEAR(view.span->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(JoystickViewTest, AHiddenViewNeverShows) {
    auto& view = MakeView(false);
    joystick_->Enable();
    const uint64_t f = NextFrame();
    script_->Drag(f, f + 5, {300, 400}, {350, 400});
    // The drag takes six frames; the rest leave time for a view that wrongly reacted to show
    // itself.
    Frames(20);
    EXPECT_EQ(starts_, 1) << "the joystick itself works";
    EXPECT_EQ(Alpha(view), 0.0f);
    EXPECT_FALSE(view.IsUpdating());
}

}  // namespace
