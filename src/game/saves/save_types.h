#pragma once
// SaveTypes: the component-name map. A component type becomes known to the stored format by a
// registration carrying its SaveComponentAttribute (the key it is stored under); registering a
// name again replaces the earlier type, and a type has one name at a time. The game's stored
// components are registered by their modules (IStoredTypesOwner) when the map is first used. Reads are safe
// from any thread.
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "game/saves/save_component.h"
#include "game/saves/save_component_injector.h"

namespace rumpus::saves {

struct SaveComponentAttribute {
    std::string Name;
};

class SaveTypes {
  public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<ISaveComponent>()> create;
        std::function<std::unique_ptr<SaveComponentInjector>()> makeInjector;
    };

    // An empty map (tests); the process-wide one is Instance().
    SaveTypes() = default;
    static SaveTypes& Instance();

    template <class T>
    void Register(SaveComponentAttribute attribute) {
        static_assert(std::is_base_of_v<ISaveComponent, T>, "a save component implements ISaveComponent");
        Add(Entry{std::move(attribute.Name), typeid(T), [] { return std::make_shared<T>(); },
                  [] { return std::make_unique<TypedSaveComponentInjector<T>>(); }});
    }

    std::optional<Entry> FindByName(std::string_view name) const;
    std::optional<Entry> FindByType(std::type_index type) const;
    // In registration order (a replaced name keeps its first place).
    std::vector<Entry> Entries() const;

  private:
    void Add(Entry entry);

    mutable std::shared_mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace rumpus::saves
