#pragma once
// The arguments of one dispatch, offered to the commands it starts by their types.
#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace ioc {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

class DispatchArguments {
  public:
    static constexpr std::size_t kMaxArguments = 4;

    // A std::shared_ptr<X> is offered as X itself; any other argument A as a copy of A.
    // When two arguments share a type, the first one is offered.
    template <class A>
    void Offer(const A& argument) {
        if constexpr (detail::IsSharedPtr<A>::value) {
            using Element = typename A::element_type;
            Add(typeid(Element),
                std::shared_ptr<void>(argument, const_cast<void*>(static_cast<const void*>(argument.get()))));
        } else {
            Add(typeid(A), std::make_shared<A>(argument));
        }
    }

    // The argument offered as `type`, or nullptr.
    const std::shared_ptr<void>* Find(const std::type_info& type) const;

  private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::shared_ptr<void> value;
    };
    void Add(const std::type_info& type, std::shared_ptr<void> value);

    std::array<Entry, kMaxArguments> entries_;
    std::size_t count_ = 0;
};

}  // namespace ioc
