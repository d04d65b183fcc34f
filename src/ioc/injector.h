#pragma once
// The injection binder and instance provider. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "ioc/binding.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace ioc {

class Injector : public Resolver {
  public:
    Injector() = default;
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    // Starts a binding of Key. It replaces any binding of Key with the same name once the
    // modifiers are applied. A default-constructible Key starts bound to itself.
    template <class Key>
    Binding<Key>& Bind() {
        auto record = std::make_shared<Binding<Key>>(*this);
        Binding<Key>& binding = *record;
        if constexpr (std::is_class_v<Key> && std::is_default_constructible_v<Key>) binding.ToSelf();
        Adopt(std::move(record));
        return binding;
    }

    template <class Key>
    void Unbind(std::string_view name = {}) {
        UnbindErased(typeid(Key), name);
    }

    template <class Key>
    std::shared_ptr<Key> GetInstance(std::string_view name = {}) {
        return Get<Key>(name);
    }

    // For an object made elsewhere: Inject(*this), then PostConstruct().
    void InjectInto(Injectable& object);

    // The binding of a key, or nullptr (for inspection).
    const detail::BindingRecord* FindBinding(const std::type_info& type, std::string_view name = {});

    Injector& Container() override { return *this; }
    std::shared_ptr<void> ResolveErased(const std::type_info& type, std::string_view name) override;
    bool IsBoundErased(const std::type_info& type, std::string_view name) override;

    // Nested creations beyond this depth are taken for a cycle of per-request bindings.
    static constexpr int kMaxCreationDepth = 64;

  private:
    friend class detail::BindingRecord;
    using Record = std::shared_ptr<detail::BindingRecord>;
    using NamedRecords = std::map<std::string, Record, std::less<>>;

    void Adopt(Record record);
    void Rename(detail::BindingRecord& record, std::string name);
    void Flush();
    void UnbindErased(const std::type_info& type, std::string_view name);
    Record Find(const std::type_info& type, std::string_view name);
    std::shared_ptr<void> Provide(const Record& record);

    std::unordered_map<std::type_index, NamedRecords> bindings_;
    // Bindings whose modifiers may still change their name; committed at the next container call.
    std::vector<Record> pending_;
    int creationDepth_ = 0;
};

// "'rumpus::meta::IWallet'" or "'rumpus::meta::IWallet' named 'x'".
std::string DescribeKey(const std::type_info& type, std::string_view name);

}  // namespace ioc
