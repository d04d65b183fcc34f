#pragma once
// What Inject() sees. The container itself is one; a command gets one that lays the dispatch
// arguments over the container.
#include <memory>
#include <string_view>
#include <typeinfo>

namespace ioc {

class Injector;

class Resolver {
  public:
    virtual ~Resolver() = default;

    // The instance for T (and name); throws BindingError when nothing provides it.
    template <class T>
    std::shared_ptr<T> Get(std::string_view name = {}) {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), name));
    }

    // Whether Get<T>(name) has something to hand out.
    template <class T>
    bool IsBound(std::string_view name = {}) {
        return IsBoundErased(typeid(T), name);
    }

    // The container behind this resolver.
    virtual Injector& Container() = 0;

    // Type-erased forms behind Get/IsBound. The pointer held is a T* for type T.
    virtual std::shared_ptr<void> ResolveErased(const std::type_info& type, std::string_view name) = 0;
    virtual bool IsBoundErased(const std::type_info& type, std::string_view name) = 0;
};

}  // namespace ioc
