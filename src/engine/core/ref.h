#pragma once
// Ref<T>: a generation-checked handle to an engine object. Cheap to copy; a destroyed target
// reads as null, never as a dangling pointer.
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

class NullReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    // The target, or nullptr when it is gone.
    T* Get() const {
        Object* o = Object::Resolve(id_);
        if constexpr (std::is_same_v<T, Object>)
            return o;
        else
            return dynamic_cast<T*>(o);
    }
    // The target; throws NullReferenceError when it is gone (use after destroy is defined).
    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }

  private:
    T& Checked() const {
        T* p = Get();
        if (!p) throw NullReferenceError("The object of this reference has been destroyed");
        return *p;
    }
    ObjectId id_;
};

}  // namespace engine
