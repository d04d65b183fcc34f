/*
 * Steps the scheduler view through single frames to pin down when actions, delayed callbacks and
 * queued coroutines run, and when they must not. The final test creates a view, injects it by hand
 * from a bare injector and checks that lookups stop returning it once it is destroyed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/core/coroutiner_context_view.h"
#include "game/core/injectable_view.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus::core;

class SchedulerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        view_ = &engine::GameObject::Create("Root").AddComponent<CoroutinerContextView>();
    }
    CoroutinerContextView* view_;
};

TEST_F(SchedulerTest, ActionsAddedOrStoppedDuringAPassAreSafe) {
    std::vector<std::string> calls;
    ActionHandle second;
    ActionHandle self;
    view_->PerformOnUpdate([&] {
        calls.push_back("first");
        // Takes effect within the running pass: "second" comes later in the order and is skipped
        // already in frame 1.
        view_->StopAction(second);
        view_->PerformOnUpdate([&] { calls.push_back("added"); });
    });
    second = view_->PerformOnUpdate([&] { calls.push_back("second"); });
    self = view_->PerformOnLateUpdate([&] {
        calls.push_back("late");
        // Stopping itself while it runs must not disturb the pass; "late" is recorded once and is
        // gone from the second list.
        view_->StopAction(self);
    });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

engine::Routine QueueAnother(CoroutinerContextView& view, int& ran) {
    ++ran;
    // ran is passed as an argument because parameters are kept in the coroutine frame, whereas
    // captures would vanish with the temporary closure before the body runs.
    view.QueueCoroutine([](int& r) -> engine::Routine {
        ++r;
        co_return;
    }(ran));
    co_return;
}

TEST_F(SchedulerTest, QueuedRoutinesStartOnTheMainThreadAndMayQueueMore) {
    int ran = 0;
    std::thread([&] { view_->QueueCoroutine(QueueAnother(*view_, ran)); }).join();
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1) << "the routine queued by a routine waits for the next pass (no deadlock)";
    Frames(1);
    EXPECT_EQ(ran, 2);
}

TEST_F(SchedulerTest, DelayedInvokeWithZeroOrNegativeDelayRunsInTheNextFrame) {
    std::vector<std::string> calls;
    view_->DelayedInvoke([&] { calls.push_back("zero"); }, 0.0);
    view_->DelayedInvoke([&] { calls.push_back("negative"); }, -1.0);
    view_->DelayedInvoke([&] { calls.push_back("half second"); }, 0.5);
    // A null callback is accepted and must leave no entry in calls.
    view_->DelayedInvoke(nullptr, 0.0);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "negative"}));
    // Brings the total to 29 frames, or 29/60 of a second, one short of the half second.
    Frames(28);
    EXPECT_EQ(calls.size(), 2u);
    Frames(1);  // frame 30: half a second of game time
    EXPECT_EQ(calls.back(), "half second");
}

struct Joystick : InjectableView<Joystick> {};

TEST_F(SchedulerTest, LazyViewsNeverHandOutADestroyedView) {
    ioc::Injector injector;
    LazyInject<Joystick> lazy(injector);
    auto& stick = engine::GameObject::Create("Joystick").AddComponent<Joystick>();
    stick.Inject(injector);  // as the context would when it starts
    Frames(1);               // Start binds the view
    EXPECT_EQ(&lazy.Value(), &stick);
    EXPECT_EQ(GetView<Joystick>(injector).Get(), &stick);
    engine::GameObject::Destroy(stick.GetGameObject());
    // Gives the destruction a frame to be carried out before the lookups are tried again.
    Frames(1);
    EXPECT_THROW(lazy.Value(), ViewGoneError);
    EXPECT_FALSE(GetView<Joystick>(injector));
}

}  // namespace
