/*
 * Checks the order in which a context starts: set-up, MapBindings, injection of the queued views,
 * then Launch. The context and its views write to one log, which the test compares as a whole. A
 * view handed over before binding is finished waits in a queue, and a later one is injected at
 * once.
 */
#include "ioc/context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ioctest {

struct Greeter {
    std::string greeting = "hello";
};

struct View : ioc::Injectable {
    explicit View(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Inject(ioc::Resolver& r) override { greeter = r.Get<Greeter>(); }
    // Needs the greeter, so it relies on Inject having run first.
    void PostConstruct() override { log_.push_back("view " + name_ + ": " + greeter->greeting); }
    std::shared_ptr<Greeter> greeter;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

class RecordingContext : public ioc::Context {
  public:
    // Declared before the views, which keep a reference to it.
    std::vector<std::string> log;
    View early{log, "early"};
    View forgotten{log, "forgotten"};

  protected:
    void MapBindings() override {
        // The framework's set-up has run: its own parts are bound.
        auto& injector = InjectionBinder();
        log.push_back("bind, set-up done: " +
                      std::to_string(injector.Get<ioc::Injector>().get() == &injector &&
                                     injector.IsBound<ioc::CommandBinder>() &&
                                     injector.Get<ioc::Context>().get() == this));
        InjectView(early);  // still binding: queued
        // Bound only after the early view was handed over: injecting that view at once would have
        // found no Greeter.
        InjectionBinder().Bind<Greeter>().AsSingleton();
        log.push_back("views still waiting: " + std::to_string(early.greeter == nullptr));
    }
    void Launch() override { log.push_back("launch"); }
};

TEST(Context, StartRunsSetUpBindingViewInjectionThenLaunch) {
    RecordingContext context;
    context.InjectView(context.forgotten);
    // Taken out of the queue before Start, so its greeter stays null.
    context.ForgetView(context.forgotten);
    context.Start();
    View late{context.log, "late"};
    context.InjectView(late);  // past binding: at once
    EXPECT_EQ(context.log, (std::vector<std::string>{"bind, set-up done: 1", "views still waiting: 1",
                                                     "view early: hello", "launch", "view late: hello"}));
    EXPECT_EQ(context.forgotten.greeter, nullptr);
    EXPECT_THROW(context.Start(), ioc::ContextError);
}

TEST(Context, FirstIsTheFirstStartedContextStillAlive) {
    ioc::Context first;
    ioc::Context second;
    ioc::Context* before = ioc::Context::First();  // another test's context is gone by now
    // Constructing contexts is not enough; only Start makes one count.
    EXPECT_EQ(before, nullptr);
    second.Start();
    first.Start();
    // The order of starting decides, not the order of construction.
    EXPECT_EQ(ioc::Context::First(), &second);
}

}  // namespace ioctest
