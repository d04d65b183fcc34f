/*
 * Hands out small integer ids for parameter names and keeps values in vectors sorted by those ids.
 * PropertyToId and PropertyName share one table that only grows, so an id is also its name's
 * position in the list. PropertySet builds on the ids alone: Set keeps the order that Find's
 * binary search relies on, and the typed getters go through Find.
 */
#include "engine/render/shader_property.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace engine::render {
namespace {

struct PropertyNames {
    std::unordered_map<std::string, PropertyId> ids;
    std::deque<std::string> names;  // deque: references stay valid as it grows
};

PropertyNames& Names() {
    // Built on the first call, so the constants below can ask for their ids before main runs.
    static PropertyNames names;
    return names;
}

}  // namespace

PropertyId PropertyToId(std::string_view name) {
    auto& n = Names();
    auto key = std::string(name);
    if (auto it = n.ids.find(key); it != n.ids.end()) return it->second;
    // Taken before the push, so it is the index the name is about to get: the first name gets 0.
    auto id = static_cast<PropertyId>(n.names.size());
    n.names.push_back(key);
    n.ids.emplace(std::move(key), id);
    return id;
}

// at() throws std::out_of_range for an id never handed out; a negative one wraps to a huge index
// and throws too.
const std::string& PropertyName(PropertyId id) { return Names().names.at(static_cast<size_t>(id)); }

namespace shader_props {
const PropertyId Color = PropertyToId("_Color");
const PropertyId MainTex = PropertyToId("_MainTex");
const PropertyId EmissionColor = PropertyToId("_EmissionColor");
const PropertyId Dissolve = PropertyToId("_Dissolve");
const PropertyId DissolveStep = PropertyToId("_Dissolve_Step");
const PropertyId DissolveColor = PropertyToId("_DissolveColor");
const PropertyId Alpha = PropertyToId("_Alpha");
}  // namespace shader_props

void PropertySet::Set(PropertyId id, PropertyValue value) {
    // First entry whose id is not below the given one. With ids 2 and 5 stored, setting 5 replaces
    // that value, even by another type, and setting 4 inserts before 5.
    auto it = std::lower_bound(values_.begin(), values_.end(), id,
                               [](const auto& entry, PropertyId key) { return entry.first < key; });
    if (it != values_.end() && it->first == id)
        it->second = std::move(value);
    else
        values_.insert(it, {id, std::move(value)});
}

const PropertyValue* PropertySet::Find(PropertyId id) const {
    auto it = std::lower_bound(values_.begin(), values_.end(), id,
                               [](const auto& entry, PropertyId key) { return entry.first < key; });
    return it != values_.end() && it->first == id ? &it->second : nullptr;
}

float PropertySet::GetFloat(PropertyId id, float fallback) const {
    const auto* v = Find(id);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

glm::vec4 PropertySet::GetColor(PropertyId id, glm::vec4 fallback) const {
    const auto* v = Find(id);
    return v && std::holds_alternative<glm::vec4>(*v) ? std::get<glm::vec4>(*v) : fallback;
}

std::shared_ptr<Texture> PropertySet::GetTexture(PropertyId id) const {
    const auto* v = Find(id);
    return v && std::holds_alternative<std::shared_ptr<Texture>>(*v) ? std::get<std::shared_ptr<Texture>>(*v)
                                                                     : nullptr;
}

void PropertySet::Remove(PropertyId id) {
    std::erase_if(values_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine::render
