/*
 * Exercises small widgets on hand-built objects, running frames where an animation has to get
 * somewhere first. The badge, the animated number and the hint are checked both during and after
 * their animations, since a new call may arrive while the last one is still moving. The one-click
 * button and the hint are driven by raising the click event of the Button on the same object.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/animated_value.h"
#include "game/ui/notification_icon.h"
#include "game/ui/one_click_button.h"
#include "game/ui/smart_hint_button.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus::ui;

class WidgetsTest : public testing_support::EngineTest {
  protected:
    // Puts the Text on a child and not on the object itself; LabelOf searches the children for it.
    engine::GameObject& Labelled(const char* name) {
        auto& o = engine::GameObject::Create(name);
        engine::GameObject::Create("Label", &o.GetTransform()).AddComponent<engine::ui::Text>();
        return o;
    }
    static std::string LabelOf(engine::GameObject& o) {
        return o.GetComponentInChildren<engine::ui::Text>(true)->GetText();
    }
};

TEST_F(WidgetsTest, NotificationBadgeTotalsItsKeysAndHidesAtZero) {
    auto& o = Labelled("Badge");
    // Starts inactive, so the first count above zero also has to activate the object.
    o.SetActive(false);
    auto& badge = o.AddComponent<NotificationIcon>();
    struct Step {
        const char* key;
        int64_t count;
        int64_t total;
        bool shown;
    };
    // Set replaces the count of its key and the badge shows the sum: a=2 gives 2, b=3 gives 5, a=0
    // leaves 3, and b=0 brings it to 0 and hides it.
    for (const Step& s :
         std::vector<Step>{{"a", 2, 2, true}, {"b", 3, 5, true}, {"a", 0, 3, true}, {"b", 0, 0, false}}) {
        SCOPED_TRACE(std::string(s.key) + "=" + std::to_string(s.count));
        badge.Set(s.key, s.count);
        Frames(15);
        EXPECT_EQ(badge.Value(), s.total);
        EXPECT_EQ(badge.Shown(), s.shown);
        EXPECT_EQ(LabelOf(o), std::to_string(s.total));
        EXPECT_TRUE(o.ActiveSelf()) << "hiding shrinks it, the object stays active";
        EXPECT_NEAR(o.GetTransform().LocalScale().x, s.shown ? 1.0f : 0.0f, 1e-4f);
    }
    // Unlike the shrinking at zero, this deactivates the object, and does so at once.
    badge.QuickHide();
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(WidgetsTest, AnimatedValueJumpsARunningCountToItsEndBeforeTheNext) {
    auto& o = engine::GameObject::Create("Counter");
    o.AddComponent<engine::ui::Text>();
    auto& value = o.AddComponent<AnimatedValue>();
    int completed = 0;
    value.AnimationComplete.AddListener([&] { ++completed; });
    value.Add(100);
    Frames(20);
    const double midway = value.Shown();
    // After 20 frames the count must still be running, or the jump tested below would have nothing
    // to cut short. The label shows the number without its fraction.
    EXPECT_GT(midway, 0.0);
    EXPECT_LT(midway, 100.0);
    EXPECT_EQ(o.GetComponent<engine::ui::Text>()->GetText(), std::to_string(static_cast<int64_t>(midway)));
    value.SetValue(150);  // Add(50) while the first animates
    // No frame has run since SetValue. The first count has completed and its label stands at 100,
    // while Value() already gives the new target of 150.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o.GetComponent<engine::ui::Text>()->GetText(), "100");
    EXPECT_EQ(value.Value(), 150);
    Frames(70);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(o.GetComponent<engine::ui::Text>()->GetText(), "150");
}

TEST_F(WidgetsTest, OneClickButtonPassesOnlyItsFirstClickUntilReset) {
    auto& o = engine::GameObject::Create("Buy");
    auto& button = o.AddComponent<engine::ui::Button>();
    auto& once = o.AddComponent<OneClickButton>();
    int clicks = 0;
    // Listeners go on the wrapper's own onClick; the Button's event still fires on each click, and
    // the wrapper decides what gets through.
    once.onClick.AddListener([&] { ++clicks; });
    button.onClick.Raise("test");
    button.onClick.Raise("test");
    EXPECT_EQ(clicks, 1);
    once.ResetButton();
    button.onClick.Raise("test");
    EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

// Replaces the base class's hooks with counters, so a test can see when and how often the base
// calls them. The counters are shared by all instances and must be set to zero before use.
class CountingHint final : public rumpus::ui::SmartHintButton {
  public:
    // Outlive the view, so a test can read them after it is destroyed.
    inline static int subscribed, unsubscribed, inits, clicks;

  protected:
    void OnClick() override { ++clicks; }
    void Subscribe() override { ++subscribed; }
    void Unsubscribe() override { ++unsubscribed; }
    void Init() override { ++inits; }
};

TEST_F(WidgetsTest, HintPopsInOnceShrinksAwayAndFollowsTheViewsLife) {
    auto& o = engine::GameObject::Create("Shop");
    o.AddComponent<engine::ui::Button>();
    auto& bubble = engine::GameObject::Create("Hint", &o.GetTransform());
    bubble.SetActive(false);
    CountingHint::subscribed = CountingHint::unsubscribed = CountingHint::inits = CountingHint::clicks = 0;
    auto& hint = o.AddComponent<CountingHint>();
    hint.hint = &bubble.GetTransform();
    ioc::Injector injector;
    // Once injection is done the hint must have subscribed exactly once; the test makes no call to
    // Subscribe itself.
    injector.InjectInto(hint);
    EXPECT_EQ(hint.subscribed, 1);

    hint.TryShow();
    hint.TryShow();
    EXPECT_TRUE(bubble.ActiveSelf());
    EXPECT_EQ(hint.inits, 1) << "a shown hint is not shown again";
    Frames(15);
    EXPECT_NEAR(bubble.GetTransform().LocalScale().x, 1.0f, 1e-4f);

    hint.TryHide();
    Frames(15);
    EXPECT_FALSE(bubble.ActiveSelf());
    EXPECT_FLOAT_EQ(bubble.GetTransform().LocalScale().x, 1.0f) << "reset for the next time";

    hint.TryShow();
    // Two frames leave the hint still popping in when it is told to hide. The TryShow that follows
    // must cancel that hide, or the bubble would be inactive after the 20 frames.
    Frames(2);
    hint.TryHide();
    hint.TryShow();  // while it shrinks: a nudge, and it stays
    Frames(20);
    EXPECT_TRUE(bubble.ActiveSelf());
    EXPECT_NEAR(bubble.GetTransform().LocalScale().x, 1.0f, 1e-3f);

    o.GetComponent<engine::ui::Button>()->onClick.Raise("test");
    EXPECT_EQ(hint.clicks, 1);
    engine::GameObject::Destroy(o);
    // The frame lets the destruction take effect. From here on hint refers to a destroyed object,
    // so the counter is read through the class.
    Frames(1);
    EXPECT_EQ(CountingHint::unsubscribed, 1);
}

}  // namespace
