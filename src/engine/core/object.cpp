/*
 * Keeps a table of live objects, so an ObjectId resolves to its object, or to nullptr once that is
 * gone. Construction takes a freed slot if there is one, else grows the table; destruction gives
 * the slot back.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<uint32_t> free;
    size_t live = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[slot].object = this;
    id_ = {slot, t.slots[slot].generation};
    ++t.live;
}

Object::~Object() {
    auto& t = Table();
    auto& s = t.slots[id_.slot];
    s.object = nullptr;
    // Makes old ids stale before the slot is reused: after {1, 1} dies, the next object there is
    // {1, 2}, and Resolve({1, 1}) returns nullptr.
    ++s.generation;
    t.free.push_back(id_.slot);
    --t.live;
}

Object* Object::Resolve(ObjectId id) {
    auto& t = Table();
    if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
    const auto& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
