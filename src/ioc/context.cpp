#include "ioc/context.h"

#include <algorithm>
#include <memory>

#include "ioc/errors.h"

namespace ioc {

namespace {
Context* firstContext = nullptr;

// The context's own parts are handed out without the container owning them.
template <class T>
std::shared_ptr<T> Unowned(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}
}  // namespace

Context::~Context() {
    if (firstContext == this) firstContext = nullptr;
}

void Context::Start() {
    if (started_) throw ContextError("Context already started");
    started_ = true;
    if (firstContext == nullptr) firstContext = this;
    SetUp();
    MapBindings();
    PostBindings();
    Launch();
}

void Context::InjectView(Injectable& view) {
    if (bindingDone_) {
        injector_.InjectInto(view);
        return;
    }
    if (std::find(queuedViews_.begin(), queuedViews_.end(), &view) == queuedViews_.end())
        queuedViews_.push_back(&view);
}

void Context::ForgetView(Injectable& view) { std::erase(queuedViews_, &view); }

Context* Context::First() { return firstContext; }

void Context::SetUp() {
    injector_.Bind<Injector>().ToValue(Unowned(injector_));
    injector_.Bind<CommandBinder>().ToValue(Unowned(commandBinder_));
    injector_.Bind<Context>().ToValue(Unowned(*this));
}

void Context::PostBindings() {
    bindingDone_ = true;
    // One at a time from the front: injecting a view may queue or forget others.
    while (!queuedViews_.empty()) {
        Injectable* view = queuedViews_.front();
        queuedViews_.erase(queuedViews_.begin());
        injector_.InjectInto(*view);
    }
}

}  // namespace ioc
