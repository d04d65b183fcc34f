/*
 * Fills and searches the stored-component map under a shared mutex: changes take it exclusively,
 * while lookups share it and hand out copies, so a result stays usable after a later registration
 * replaces its entry.
 */
#include "game/saves/save_types.h"

#include <algorithm>
#include <mutex>

#include "game/core/framework/module_hooks.h"
#include "game/saves/i_stored_types_owner.h"

namespace rumpus::saves {

SaveTypes& SaveTypes::Instance() {
    // Built once, by the first caller, while other threads wait. An owner must register into the
    // map it is given: calling Instance() from there would re-enter this unfinished
    // initialization.
    static SaveTypes* instance = [] {
        static SaveTypes types;
        core::ForEachGameModule<IStoredTypesOwner>(
            [](const IStoredTypesOwner& owner) { owner.RegisterStoredTypes(types); });
        return &types;
    }();
    return *instance;
}

void SaveTypes::Add(Entry entry) {
    std::unique_lock lock(mutex_);
    // A type registered as "A" and then as "B" loses "A" here.
    std::erase_if(entries_, [&](const Entry& e) { return e.type == entry.type && e.name != entry.name; });
    const auto same =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == entry.name; });
    if (same != entries_.end()) {
        *same = std::move(entry);
    } else {
        entries_.push_back(std::move(entry));
    }
}

std::optional<SaveTypes::Entry> SaveTypes::FindByName(std::string_view name) const {
    std::shared_lock lock(mutex_);
    for (const auto& e : entries_) {
        if (e.name == name) return e;
    }
    return std::nullopt;
}

std::optional<SaveTypes::Entry> SaveTypes::FindByType(std::type_index type) const {
    std::shared_lock lock(mutex_);
    for (const auto& e : entries_) {
        if (e.type == type) return e;
    }
    return std::nullopt;
}

std::vector<SaveTypes::Entry> SaveTypes::Entries() const {
    std::shared_lock lock(mutex_);
    return entries_;
}

}  // namespace rumpus::saves
