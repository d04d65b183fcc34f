/*
 * Stores dispatch arguments in a fixed array and finds them by exact type, so asking for a base
 * class misses a derived argument.
 */
#include "ioc/dispatch_arguments.h"

namespace ioc {

const std::shared_ptr<void>* DispatchArguments::Find(const std::type_info& type) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (*entries_[i].type == type) return &entries_[i].value;
    }
    return nullptr;
}

void DispatchArguments::Add(const std::type_info& type, std::shared_ptr<void> value) {
    if (Find(type) != nullptr || count_ == kMaxArguments) return;
    entries_[count_++] = Entry{&type, std::move(value)};
}

}  // namespace ioc
