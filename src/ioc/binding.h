#pragma once
// One entry of the container: a key type (and name) mapped to a class, itself, or a ready-made value.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "ioc/errors.h"
#include "ioc/injectable.h"
#include "ioc/type_name.h"

namespace ioc {

class Injector;

namespace detail {

// What a factory hands back: the object as a Key* and, when it is injectable, the part to inject.
struct MadeInstance {
    std::shared_ptr<void> object;
    Injectable* injectable = nullptr;
};

// The untyped state of a binding; Binding<Key> is the typed face the binding step uses.
class BindingRecord {
  public:
    BindingRecord(Injector& owner, const std::type_info& key) : owner_(owner), key_(&key) {}
    virtual ~BindingRecord() = default;
    BindingRecord(const BindingRecord&) = delete;
    BindingRecord& operator=(const BindingRecord&) = delete;

    const std::type_info& KeyType() const { return *key_; }
    const std::string& Name() const { return name_; }
    bool IsSingleton() const { return singleton_; }
    bool IsCrossContext() const { return crossContext_; }
    bool IsValue() const { return isValue_; }

  protected:
    void SetFactory(std::function<MadeInstance()> factory) {
        factory_ = std::move(factory);
        instance_.reset();
        isValue_ = false;
    }
    void SetValue(std::shared_ptr<void> value) {
        factory_ = nullptr;
        instance_ = std::move(value);
        isValue_ = true;
    }
    void SetSingleton() { singleton_ = true; }
    void SetCrossContext() { crossContext_ = true; }
    // Re-keys the binding in its container; replaces a binding of the same key and name.
    void SetName(std::string name);

  private:
    friend class ioc::Injector;
    Injector& owner_;
    const std::type_info* key_;
    std::string name_;
    bool singleton_ = false;
    bool crossContext_ = false;
    bool isValue_ = false;
    std::function<MadeInstance()> factory_;
    std::shared_ptr<void> instance_;  // the value, or the singleton once made
};

}  // namespace detail

template <class Key>
class Binding : public detail::BindingRecord {
  public:
    explicit Binding(Injector& owner) : BindingRecord(owner, typeid(Key)) {}

    // A new Concrete per request (or one shared, with AsSingleton); injected when made.
    template <class Concrete>
    Binding& To() {
        static_assert(std::is_base_of_v<Key, Concrete>, "the bound class must derive from the key");
        static_assert(std::is_default_constructible_v<Concrete>,
                      "the container makes instances with their default constructor");
        SetFactory([] {
            auto concrete = std::make_shared<Concrete>();
            detail::MadeInstance made;
            if constexpr (std::is_base_of_v<Injectable, Concrete>) made.injectable = concrete.get();
            made.object = std::shared_ptr<Key>(std::move(concrete));
            return made;
        });
        return *this;
    }

    Binding& ToSelf() { return To<Key>(); }

    // A ready-made object; it is handed out as it is (the container does not inject it).
    Binding& ToValue(std::shared_ptr<Key> value) {
        if (!value) throw BindingError("Null value bound for type '" + TypeName<Key>() + "'");
        SetValue(std::shared_ptr<void>(std::move(value)));
        return *this;
    }

    // Made at the first request, then shared.
    Binding& AsSingleton() {
        SetSingleton();
        return *this;
    }

    // Tells several bindings of Key apart.
    Binding& ToName(std::string name) {
        SetName(std::move(name));
        return *this;
    }

    // Shared across contexts. There is one context per process here, so this is only recorded.
    Binding& CrossContext() {
        SetCrossContext();
        return *this;
    }
};

}  // namespace ioc
