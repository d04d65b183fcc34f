/*
 * Drives the frame scheduler and the injected views one step at a time and checks what has run
 * after each step. The fixture opens a scene with one scheduler view; the tests hand it actions,
 * delayed callbacks and coroutines, advance with Frames and compare a record of the calls. The
 * last two tests leave that scheduler alone and use an ioc::Context to follow views through
 * binding, injection, start and destruction.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/core/framework/coroutiner_context_view.h"
#include "game/core/framework/injectable_view.h"
#include "ioc/context.h"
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
    // The handles are declared ahead of the lambdas, which capture them by reference; they are
    // filled in before the first frame reads them.
    ActionHandle second;
    ActionHandle self;
    view_->PerformOnUpdate([&] {
        calls.push_back("first");
        // "second" is registered after this action, so its turn in the first pass is still to
        // come. Stopping it here must hold for that same pass, which is why neither list contains
        // it.
        view_->StopAction(second);
        // An action added during a pass waits for the next one. Each run adds one more, so frame 2
        // records a single "added" and a third frame would record two.
        view_->PerformOnUpdate([&] { calls.push_back("added"); });
    });
    second = view_->PerformOnUpdate([&] { calls.push_back("second"); });
    self = view_->PerformOnLateUpdate([&] {
        calls.push_back("late");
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
    // The lambda takes ran as a parameter instead of capturing it. The closure is a temporary that
    // dies with this statement, while the queued coroutine runs a pass later and would read a dead
    // capture.
    view.QueueCoroutine([](int& r) -> engine::Routine {
        ++r;
        co_return;
    }(ran));
    co_return;
}

TEST_F(SchedulerTest, QueuedRoutinesStartOnTheMainThreadAndMayQueueMore) {
    int ran = 0;
    // The join completes the queueing before the check, so a count of 0 shows that the body has
    // not started on either thread.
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
    view_->DelayedInvoke(nullptr, 0.0);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "negative"}));
    // At 60 frames per second of game time these end at frame 29, about 0.483 s, just short of the
    // delay.
    Frames(28);
    EXPECT_EQ(calls.size(), 2u);
    Frames(1);  // frame 30: half a second of game time
    EXPECT_EQ(calls.back(), "half second");
}

struct Joystick : InjectableView<Joystick> {};

TEST_F(SchedulerTest, LazyViewsNeverHandOutADestroyedView) {
    ioc::Context context;
    context.Start();
    ioc::Injector& injector = context.InjectionBinder();
    // Made before any Joystick exists, so the lookup has to happen in Value().
    LazyInject<Joystick> lazy(injector);
    auto& stick = engine::GameObject::Create("Joystick").AddComponent<Joystick>();
    Frames(1);  // Start injects and binds the view
    EXPECT_EQ(&lazy.Value(), &stick);
    EXPECT_EQ(GetView<Joystick>(injector).Get(), &stick);
    engine::GameObject::Destroy(stick.GetGameObject());
    Frames(1);
    EXPECT_THROW(lazy.Value(), ViewGoneError);
    EXPECT_FALSE(GetView<Joystick>(injector));
}

struct Greeting {
    std::string text = "hello";
};
// Reads its injected member in its started step, as the input views do.
struct GreetingView : View {
    void Inject(ioc::Resolver& r) override { greeting = r.Get<Greeting>(); }
    void ViewStarted() override { started.push_back(greeting ? greeting->text : "not injected"); }
    std::shared_ptr<Greeting> greeting;
    std::vector<std::string> started;
};

TEST_F(SchedulerTest, AViewStartsOnlyOnceInjected) {
    auto& early = engine::GameObject::Create("Early").AddComponent<GreetingView>();
    Frames(1);
    EXPECT_TRUE(early.started.empty()) << "no context: its members would be null";
    EXPECT_EQ(log_->Count("on 'Early' started before the application context"), 1);

    struct BindingContext : ioc::Context {
        // Must be set before Start: calling an empty std::function throws.
        std::function<void()> duringBinding;
        void MapBindings() override {
            duringBinding();
            InjectionBinder().Bind<Greeting>().AsSingleton();
        }
    } context;
    auto& queued = engine::GameObject::Create("Queued").AddComponent<GreetingView>();
    context.duringBinding = [&] {
        Frames(1);  // the view starts while the context is still binding
        EXPECT_TRUE(queued.started.empty()) << "not injected yet";
    };
    context.Start();
    EXPECT_EQ(queued.started, std::vector<std::string>{"hello"}) << "started in the post-binding step";

    auto& late = engine::GameObject::Create("Late").AddComponent<GreetingView>();
    Frames(1);
    EXPECT_EQ(late.started, std::vector<std::string>{"hello"});
    EXPECT_TRUE(early.started.empty());
}

}  // namespace
