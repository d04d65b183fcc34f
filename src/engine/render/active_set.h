#pragma once
// The enabled components of one kind, in the order they were enabled. Components add themselves
// in OnEnable and leave in OnDisable (and their destructor), so a frame walks only live ones.
#include <algorithm>
#include <vector>

namespace engine::render {

template <typename T>
class ActiveSet {
  public:
    // The one set of enabled T of the process.
    static ActiveSet& Of() {
        static ActiveSet set;
        return set;
    }
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& Items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace engine::render
