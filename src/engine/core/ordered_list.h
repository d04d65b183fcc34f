#pragma once
// An ordered list of pointers whose entries remember their own place, so that removing one costs
// O(1) whatever the length: it leaves a hole, and all holes close in one pass when the list is
// next read. Order is kept (layouts rely on sibling order, searches on root order).
#include <cstddef>
#include <vector>

namespace engine {

// Place{}(element) is a reference to the place the element keeps for this list.
template <typename T, typename Place>
class OrderedList {
  public:
    void Add(T* element) {
        Place{}(*element) = items_.size();
        items_.push_back(element);
    }
    void Remove(T* element) {
        const size_t i = Place{}(*element);
        if (i >= items_.size() || items_[i] != element) return;
        items_[i] = nullptr;
        ++holes_;
        // Holes at the end cost nothing to close; emptying a list from the back stays O(1) each.
        while (!items_.empty() && !items_.back()) {
            items_.pop_back();
            --holes_;
        }
    }
    // The entries in order; valid until the list next changes.
    const std::vector<T*>& Items() const {
        if (holes_ > 0) Close();
        return items_;
    }
    size_t Size() const { return items_.size() - holes_; }
    bool Empty() const { return Size() == 0; }

  private:
    void Close() const {
        size_t kept = 0;
        for (T* e : items_) {
            if (!e) continue;
            Place{}(*e) = kept;
            items_[kept++] = e;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable size_t holes_ = 0;
};

}  // namespace engine
