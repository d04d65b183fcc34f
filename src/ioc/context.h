#pragma once
// The composition root: owns the container and the command binder and runs the start order.
// Main thread only.
#include <vector>

#include "ioc/command_binder.h"
#include "ioc/injectable.h"
#include "ioc/injector.h"

namespace ioc {

class Context {
  public:
    Context() = default;
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Runs, in order: the framework's set-up (Injector, CommandBinder and Context bound as values),
    // MapBindings(), the post-binding step (queued views injected), Launch(). Once only.
    void Start();

    Injector& InjectionBinder() { return injector_; }
    CommandBinder& GetCommandBinder() { return commandBinder_; }

    // Injects a view at once when the binding step is over, else queues it for the post-binding step.
    void InjectView(Injectable& view);
    // Drops a queued view that is going away before it was injected.
    void ForgetView(Injectable& view);
    bool IsBindingDone() const { return bindingDone_; }

    // The first context started in the process that is still alive (views find it through this).
    static Context* First();

  protected:
    virtual void MapBindings() {}
    virtual void Launch() {}

  private:
    void SetUp();
    void PostBindings();

    // Declared first, destroyed last: the binder's listeners live on signals the injector owns.
    Injector injector_;
    CommandBinder commandBinder_{injector_};
    std::vector<Injectable*> queuedViews_;
    bool started_ = false;
    bool bindingDone_ = false;
};

}  // namespace ioc
