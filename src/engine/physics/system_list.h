#pragma once
// The physics system's lists of components. Each member remembers its place, so joining and
// leaving cost the same however long the list is; the order of a list is not kept.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics {

struct ListPlace {
    uint64_t list = 0;  // serial of the system whose list holds it; 0: none
    size_t index = 0;
};

// Adds item unless it is already there. PlaceOf(T&) -> ListPlace& gives a member's place.
template <typename T, typename PlaceOf>
void JoinList(std::vector<T*>& list, T& item, uint64_t serial, PlaceOf placeOf) {
    ListPlace& place = placeOf(item);
    if (place.list == serial && place.index < list.size() && list[place.index] == &item) return;
    place = {serial, list.size()};
    list.push_back(&item);
}

// Removes item when it is there: the last member takes its place.
template <typename T, typename PlaceOf>
void LeaveList(std::vector<T*>& list, T& item, uint64_t serial, PlaceOf placeOf) {
    ListPlace& place = placeOf(item);
    if (place.list != serial || place.index >= list.size() || list[place.index] != &item) return;
    T* last = list.back();
    list[place.index] = last;
    placeOf(*last).index = place.index;
    list.pop_back();
    place.list = 0;
}

}  // namespace engine::physics
