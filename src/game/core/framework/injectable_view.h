#pragma once
// Views that offer themselves through the container under their own type once started, and
// the lazy holder that fetches such a view on first use. The container holds a handle, not the
// object: a destroyed view reads as gone and using it is a defined error.
#include <memory>
#include <stdexcept>

#include "engine/core/ref.h"
#include "game/core/framework/view.h"
#include "ioc/injector.h"
#include "ioc/type_name.h"

namespace rumpus::core {

template <typename T>
struct ViewBinding {
    engine::Ref<T> view;
};

class ViewGoneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <typename T>
class InjectableView : public View {
  public:
    // Derived views that inject more call this first.
    void Inject(ioc::Resolver& r) override { binder_ = &r.Container(); }

  protected:
    void ViewStarted() final {
        if (binder_) {
            // A later view of the same type replaces an earlier one.
            binder_->Unbind<ViewBinding<T>>();
            binder_->Bind<ViewBinding<T>>().ToValue(
                std::make_shared<ViewBinding<T>>(ViewBinding<T>{engine::Ref<T>(static_cast<T*>(this))}));
        }
        OnViewBound();
    }
    // The view's own start work, once it is bound.
    virtual void OnViewBound() {}

    ioc::Injector* binder_ = nullptr;
};

// The view bound for T: null when it has been destroyed; throws BindingError when never bound.
template <typename T>
engine::Ref<T> GetView(ioc::Resolver& r) {
    return r.Get<ViewBinding<T>>()->view;
}

template <typename T>
class LazyInject {
  public:
    LazyInject() = default;
    explicit LazyInject(ioc::Resolver& r) : provider_(&r.Container()) {}

    // The view, fetched on first use and kept; a destroyed view is a ViewGoneError.
    T& Value() {
        if (!fetched_) {
            if (!provider_) throw ViewGoneError("LazyInject<" + ioc::TypeName<T>() + "> was never injected");
            value_ = GetView<T>(*provider_);
            fetched_ = true;
        }
        T* v = value_.Get();
        if (!v) throw ViewGoneError("The view " + ioc::TypeName<T>() + " has been destroyed");
        return *v;
    }
    bool HasValue() const { return fetched_ && value_.IsAlive(); }

  private:
    ioc::Injector* provider_ = nullptr;
    engine::Ref<T> value_;
    bool fetched_ = false;
};

}  // namespace rumpus::core
