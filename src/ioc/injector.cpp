/*
 * Keeps bindings by type and name and makes or hands out the instances behind them. A new or
 * renamed binding waits in pending_; lookups, unbinding and the next new binding first commit what
 * waits there through Flush(). A resolve then goes from Find() to Provide(), whose injection step
 * can call back into the resolver for dependencies, so one request may nest several creations.
 */
#include "ioc/injector.h"

#include <algorithm>

namespace ioc {

std::string DescribeKey(const std::type_info& type, std::string_view name) {
    std::string text = "'" + TypeName(type) + "'";
    if (!name.empty()) text += " named '" + std::string(name) + "'";
    return text;
}

void detail::BindingRecord::SetName(std::string name) { owner_.Rename(*this, std::move(name)); }

void Injector::InjectInto(Injectable& object) {
    object.Inject(*this);
    object.PostConstruct();
}

// The pointer does not own the record: it is good only while the binding is neither replaced nor
// unbound.
const detail::BindingRecord* Injector::FindBinding(const std::type_info& type, std::string_view name) {
    Flush();
    return Find(type, name).get();
}

std::shared_ptr<void> Injector::ResolveErased(const std::type_info& type, std::string_view name) {
    Flush();
    // This copy keeps the record alive if a nested call rebinds or unbinds the key.
    Record record = Find(type, name);
    if (!record) throw BindingError("No binding for type " + DescribeKey(type, name));
    return Provide(record);
}

bool Injector::IsBoundErased(const std::type_info& type, std::string_view name) {
    Flush();
    return Find(type, name) != nullptr;
}

// Commits earlier bindings first; the new one stays pending while the caller applies its
// modifiers.
void Injector::Adopt(Record record) {
    Flush();
    pending_.push_back(std::move(record));
}

void Injector::Rename(detail::BindingRecord& record, std::string name) {
    auto byType = bindings_.find(record.KeyType());
    if (byType != bindings_.end()) {
        // The name may belong to another record, so identity is checked too; a record still
        // pending only gets its new name.
        auto it = byType->second.find(record.name_);
        if (it != byType->second.end() && it->second.get() == &record) {
            // Moving the pointer out first keeps the record alive when its map entry goes.
            pending_.push_back(std::move(it->second));
            byType->second.erase(it);
        }
    }
    record.name_ = std::move(name);
}

void Injector::Flush() {
    // Moved out first: replacing a binding destroys the old one, whose owner may call back in.
    std::vector<Record> committing;
    committing.swap(pending_);
    for (Record& record : committing) {
        NamedRecords& named = bindings_[record->KeyType()];
        // For equal type and name, the later record wins.
        named.insert_or_assign(record->Name(), std::move(record));
    }
}

void Injector::UnbindErased(const std::type_info& type, std::string_view name) {
    // Without this, a binding still pending would be committed after the unbind and survive it.
    Flush();
    auto byType = bindings_.find(type);
    if (byType == bindings_.end()) return;
    auto it = byType->second.find(name);
    if (it != byType->second.end()) byType->second.erase(it);
}

Injector::Record Injector::Find(const std::type_info& type, std::string_view name) {
    auto byType = bindings_.find(type);
    if (byType == bindings_.end()) return nullptr;
    auto it = byType->second.find(name);
    return it == byType->second.end() ? nullptr : it->second;
}

std::shared_ptr<void> Injector::Provide(const Record& record) {
    // A stored instance is returned as it is, with no new injection and no depth check.
    if (record->instance_) return record->instance_;
    if (!record->factory_)
        throw BindingError("Binding for type " + DescribeKey(record->KeyType(), record->Name()) +
                           " has no target");
    // With a limit of 64, the 65th nested creation throws before its factory runs.
    if (creationDepth_ >= kMaxCreationDepth)
        throw BindingError("Creation chain too deep while making " +
                           DescribeKey(record->KeyType(), record->Name()) +
                           " (a cycle of per-request bindings?)");
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(creationDepth_);

    detail::MadeInstance made = record->factory_();
    // Stored before injection, so that singletons depending on each other resolve.
    if (record->singleton_) record->instance_ = made.object;
    if (made.injectable) {
        try {
            InjectInto(*made.injectable);
        } catch (...) {
            // A half-built singleton is not handed out later; the next request tries again.
            if (record->singleton_ && record->instance_ == made.object) record->instance_.reset();
            // Passed on so that enclosing creations can drop their own half-built singletons too.
            throw;
        }
    }
    return made.object;
}

}  // namespace ioc
