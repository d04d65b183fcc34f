/*
 * Checks how a signal dispatch makes, fills and runs the commands bound to it: in sequence or all
 * at once, held back and released, failing, running once, unbound or cut off by the end of their
 * binder. A dispatch goes through the signal found in the injector to the binder, which makes the
 * commands; Inject takes the arguments and Execute writes to Journal. Journal is static state
 * shared by the tests, so the fixture clears its log before each one and checks afterwards that no
 * command is left. Commands that hold themselves back leave their pointer there for the test to
 * release.
 */
#include "ioc/command_binder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ioctest {

using ioc::Command;
using ioc::CommandBinder;
using ioc::Injector;

// The signal's type is the key of a binding, so two types with the same arguments can be bound
// side by side.
struct Go : ioc::Signal<int> {};
struct Stop : ioc::Signal<int> {};

// What the commands of these tests did, and the ones waiting to be released.
struct Journal {
    static inline std::vector<std::string> lines;
    // These pointers own nothing: an entry is valid only until its command is released or the
    // binder that runs it is destroyed.
    static inline std::vector<Command*> waiting;
    // SetUp does not reset this count, so a command leaked by one test also fails the tests that
    // run after it in the same process.
    static inline int alive = 0;
    static inline int made = 0;
};

// Takes the int dispatched with the signal; counts live instances.
struct TestCommand : Command {
    TestCommand() : serial(++Journal::made) { ++Journal::alive; }
    ~TestCommand() override { --Journal::alive; }
    // Runs before Execute, so that Log can append the argument: Dispatch(5) on Step<1> gives
    // "step1:5".
    void Inject(ioc::Resolver& r) override { arg = *r.Get<int>(); }
    void Log(const std::string& what) { Journal::lines.push_back(what + ":" + std::to_string(arg)); }
    int arg = 0;
    int serial;
};

// Each N makes a separate command type, which lets one sequence hold several steps that the log
// can tell apart.
template <int N>
struct Step : TestCommand {
    void Execute() override { Log("step" + std::to_string(N)); }
};

// Outlives its own Execute because of Retain; the stored pointer is the test's only way to finish
// it.
struct Holding : TestCommand {
    void Execute() override {
        Log("hold");
        Retain();
        Journal::waiting.push_back(this);
    }
};

// Releases from inside Execute, twice, then tries to retain again: only the first release counts.
struct QuickRelease : TestCommand {
    void Execute() override {
        Retain();
        Release();
        Release();
        Retain();
        // Read after the last Retain, so "quick-done" shows that retaining has no effect once the
        // command was released.
        Log(IsRetained() ? "quick-retained" : "quick-done");
    }
};

struct FailOnNegative : TestCommand {
    void Execute() override {
        // Throws before logging, so a negative argument leaves no "checked" line; zero passes.
        if (arg < 0) throw std::runtime_error("negative");
        Log("checked");
    }
};

class CommandBinderTest : public testing::Test {
  protected:
    void SetUp() override {
        Journal::lines.clear();
        Journal::waiting.clear();
        Journal::made = 0;
    }
    // Runs before the fixture's members are destroyed, so a command that the binder still holds
    // counts as left alive. Each test has to release what it retained.
    void TearDown() override { EXPECT_EQ(Journal::alive, 0) << "commands left alive"; }

    template <class SignalT = Go>
    void Dispatch(int arg) {
        injector.GetInstance<SignalT>()->Dispatch(arg);
    }
    // The waiting command at `index` is released and forgotten.
    void ReleaseWaiting(std::size_t index) {
        Command* command = Journal::waiting.at(index);
        // Erased first because Release may run the next commands at once, and these may throw or
        // add entries of their own. Later entries move down by one, so tests with two waiting
        // commands release index 1 before index 0.
        Journal::waiting.erase(Journal::waiting.begin() + static_cast<std::ptrdiff_t>(index));
        command->Release();
    }
    using Lines = std::vector<std::string>;

    Injector injector;
    // Built from the injector and declared after it, so it is also destroyed before it.
    CommandBinder binder{injector};
};

TEST_F(CommandBinderTest, BindingASignalBindsItAsASingletonUnlessAlreadyBound) {
    binder.Bind<Go>().To<Step<1>>();
    EXPECT_TRUE(injector.FindBinding(typeid(Go))->IsSingleton());
    EXPECT_EQ(injector.GetInstance<Go>(), injector.GetInstance<Go>());

    auto own = std::make_shared<Stop>();
    // Bound before the binder sees the signal: the binder has to keep this object, which is why
    // dispatching on own directly reaches Step<2>.
    injector.Bind<Stop>().ToValue(own);
    binder.Bind<Stop>().To<Step<2>>();
    EXPECT_EQ(&binder.Bind<Stop>(), &binder.Bind<Stop>());  // one binding per signal
    own->Dispatch(5);
    Dispatch(6);
    EXPECT_EQ(Journal::lines, (Lines{"step2:5", "step1:6"}));
}

TEST_F(CommandBinderTest, EachDispatchRunsFreshCommandsInOrder) {
    binder.Bind<Go>().To<Step<1>>().To<Step<2>>().InSequence();
    Dispatch(1);
    Dispatch(2);
    EXPECT_EQ(Journal::lines, (Lines{"step1:1", "step2:1", "step1:2", "step2:2"}));
    // Two commands for each of two dispatches: no instance is used again.
    EXPECT_EQ(Journal::made, 4);
}

TEST_F(CommandBinderTest, RetainedCommandHoldsItsSequenceUntilReleasedLater) {
    binder.Bind<Go>().To<Holding>().To<Step<2>>().InSequence();
    Dispatch(1);
    EXPECT_EQ(Journal::lines, (Lines{"hold:1"}));
    // This is the Holding command; Step<2> is not alive before its turn comes.
    EXPECT_EQ(Journal::alive, 1);  // owned by its sequence alone
    ReleaseWaiting(0);
    EXPECT_EQ(Journal::lines, (Lines{"hold:1", "step2:1"}));  // went on inside Release
}

TEST_F(CommandBinderTest, ReleaseInsideExecuteGoesOnOnceAfterExecuteReturns) {
    binder.Bind<Go>().To<QuickRelease>().To<Step<2>>().InSequence();
    Dispatch(3);
    // QuickRelease logs after both of its releases, yet step2 comes later and only once: the
    // sequence waits for Execute to return and ignores the second release.
    EXPECT_EQ(Journal::lines, (Lines{"quick-done:3", "step2:3"}));
}

TEST_F(CommandBinderTest, OverlappingDispatchesOfOneSignalHaveSeparateSequences) {
    binder.Bind<Go>().To<Holding>().To<Step<2>>().InSequence();
    Dispatch(1);
    Dispatch(2);
    ASSERT_EQ(Journal::waiting.size(), 2u);
    EXPECT_NE(Journal::waiting[0], Journal::waiting[1]);
    // Released in reverse order, so the argument in each step2 line proves which dispatch it
    // belongs to: "step2:2" comes first.
    ReleaseWaiting(1);
    ReleaseWaiting(0);
    EXPECT_EQ(Journal::lines, (Lines{"hold:1", "hold:2", "step2:2", "step2:1"}));
}

TEST_F(CommandBinderTest, ThrowingCommandAbandonsOnlyItsSequenceAndReachesTheDispatcher) {
    binder.Bind<Go>().To<Holding>().To<FailOnNegative>().To<Step<3>>().InSequence();
    Dispatch(1);
    Dispatch(-1);
    // The failing command is started by the release: the error comes out of Release.
    EXPECT_THROW(ReleaseWaiting(1), std::runtime_error);
    ReleaseWaiting(0);
    EXPECT_EQ(Journal::lines, (Lines{"hold:1", "hold:-1", "checked:1", "step3:1"}));

    // Here the failing command comes first, so the error leaves through Dispatch itself.
    binder.Bind<Stop>().To<FailOnNegative>().To<Step<3>>().InSequence();
    EXPECT_THROW(Dispatch<Stop>(-2), std::runtime_error);
    Dispatch<Stop>(2);  // the binding still works
    EXPECT_EQ(Journal::lines.back(), "step3:2");
    EXPECT_EQ(std::count(Journal::lines.begin(), Journal::lines.end(), "step3:-2"), 0);
}

TEST_F(CommandBinderTest, WithoutInSequenceCommandsStartWithoutWaiting) {
    binder.Bind<Go>().To<Holding>().To<Holding>().To<Step<2>>();
    Dispatch(5);
    EXPECT_EQ(Journal::lines, (Lines{"hold:5", "hold:5", "step2:5"}));
    // The two Holding commands; Step<2> ran without waiting for them and is already destroyed.
    EXPECT_EQ(Journal::alive, 2);
    ReleaseWaiting(1);
    ReleaseWaiting(0);
    // Still the three lines from the dispatch: with no sequence to continue, a release only ends
    // its command.
    EXPECT_EQ(Journal::lines.size(), 3u);
}

TEST_F(CommandBinderTest, OnceBindingRunsAtTheFirstDispatchOnly) {
    binder.Bind<Go>().To<Step<1>>().Once();
    Dispatch(1);
    Dispatch(2);
    EXPECT_EQ(Journal::lines, (Lines{"step1:1"}));
    // The binder drops the binding after its run, but the signal stays resolvable in the injector,
    // so the second Dispatch finds it and simply runs nothing.
    EXPECT_FALSE(binder.IsBound<Go>());
}

TEST_F(CommandBinderTest, UnbindingStopsNewRunsButNotOneInProgress) {
    binder.Bind<Go>().To<Holding>().To<Step<2>>().InSequence();
    Dispatch(1);
    binder.Unbind<Go>();
    Dispatch(2);
    ReleaseWaiting(0);
    // There is no "hold:2", since the second dispatch found no binding, but the run started
    // earlier still reaches its Step<2>.
    EXPECT_EQ(Journal::lines, (Lines{"hold:1", "step2:1"}));
}

TEST_F(CommandBinderTest, SequencesStillWaitingEndWithTheirBinder) {
    {
        CommandBinder ending{injector};
        ending.Bind<Go>().To<Holding>().To<Step<2>>().InSequence();
        ending.Bind<Stop>().To<Holding>().To<Holding>();
        Dispatch(1);
        Dispatch<Stop>(2);
        // One Holding from the Go sequence, whose Step<2> has not started, and two from Stop,
        // which does not run in sequence.
        EXPECT_EQ(Journal::alive, 3);
    }
    // The pointers dangle once the binder is destroyed, so they are dropped and must not be
    // released.
    Journal::waiting.clear();  // gone with their binder
    EXPECT_EQ(Journal::alive, 0);
    EXPECT_EQ(Journal::lines, (Lines{"hold:1", "hold:2", "hold:2"}));  // nothing went on
}

struct Payload {
    std::string text;
};
struct IClock {
    virtual ~IClock() = default;
};
struct Clock : IClock {};
// The payload travels as a shared_ptr but is requested by the type it points to, as Get<Payload>.
struct Carried : ioc::Signal<std::shared_ptr<Payload>, int, std::string> {};

struct ReadsArguments : Command {
    static inline std::vector<std::string> seen;
    void Inject(ioc::Resolver& r) override {
        payload = r.Get<Payload>();
        number = *r.Get<int>();
        text = *r.Get<std::string>();
        label = *r.Get<std::string>("label");  // named: from the container
        clock = r.Get<IClock>();
        containerIsTheInjector = &r.Container() == r.Get<Injector>().get();
    }
    void Execute() override {}
    std::shared_ptr<Payload> payload;
    int number = 0;
    std::string text;
    std::string label;
    std::shared_ptr<IClock> clock;
    bool containerIsTheInjector = false;
};

// The binder destroys the command after its run, so Execute keeps a copy for the test. The copy is
// only the ReadsArguments part, which holds everything Inject filled in.
struct CapturesArguments : ReadsArguments {
    static inline std::shared_ptr<ReadsArguments> last;
    void Execute() override { last = std::make_shared<ReadsArguments>(*this); }
};

TEST_F(CommandBinderTest, DispatchArgumentsAreInjectedByTypeOverContainerBindings) {
    // An aliasing pointer with an empty owner: it points at the fixture's injector without owning
    // it, so releasing it never deletes the injector.
    injector.Bind<Injector>().ToValue(std::shared_ptr<Injector>(std::shared_ptr<void>(), &injector));
    // This 7 and the unnamed string below compete with the dispatched 3 and "dispatched", which
    // have to win. The string named "label" has no rival among the arguments and comes from the
    // container.
    injector.Bind<int>().ToValue(std::make_shared<int>(7));
    injector.Bind<std::string>().ToValue(std::make_shared<std::string>("container")).ToName("label");
    injector.Bind<std::string>().ToValue(std::make_shared<std::string>("unnamed"));
    injector.Bind<IClock>().To<Clock>().AsSingleton();
    binder.Bind<Carried>().To<CapturesArguments>();

    auto payload = std::make_shared<Payload>(Payload{"cargo"});
    injector.GetInstance<Carried>()->Dispatch(payload, 3, "dispatched");
    auto seen = CapturesArguments::last;
    // The static pointer would otherwise keep the payload and the clock alive beyond this test.
    CapturesArguments::last.reset();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->payload, payload);  // the very object, not a copy
    EXPECT_EQ(seen->number, 3);
    EXPECT_EQ(seen->text, "dispatched");
    EXPECT_EQ(seen->label, "container");
    EXPECT_EQ(seen->clock, injector.Get<IClock>());
    EXPECT_TRUE(seen->containerIsTheInjector);
    // The dispatched 3 covered the bound 7 for that run only.
    EXPECT_EQ(*injector.Get<int>(), 7);  // the container is untouched
}

}  // namespace ioctest
