/*
 * Turns authored JSON into damage sets and entity groups, and damage sets back into text for logs.
 * Names are looked up in the EnumNames tables, and a list of kinds goes item by item through the
 * reader for a single value. Input that is no known name or usable number throws
 * std::runtime_error with the offending value in its message.
 */
#include "game/gameplay/character/hits/damage_type.h"

#include <stdexcept>

namespace rumpus::gameplay::character {

std::string DamageTypeText(DamageType set) {
    if (set == DamageType::None) return "None";
    std::string text;
    uint32_t rest = static_cast<uint32_t>(set);
    for (auto& [value, name] : engine::EnumNames<DamageType>::members) {
        if (value == DamageType::None || !Overlaps(set, value)) continue;
        if (!text.empty()) text += " | ";
        text += name;
        // Clears the bits already named, so what is left has no name: 260 (4 + 256) prints as
        // "Kick | 256".
        rest &= ~static_cast<uint32_t>(value);
    }
    if (rest != 0) text += (text.empty() ? "" : " | ") + std::to_string(rest);
    return text;
}

namespace {

DamageType OneDamageType(const nlohmann::json& j) {
    // A number is taken as raw bits, so 12 means Kick and Bullet together.
    if (j.is_number_unsigned() || j.is_number_integer()) return static_cast<DamageType>(j.get<uint32_t>());
    if (!j.is_string()) throw std::runtime_error("A damage type must be a name or a number, not " + j.dump());
    auto value = engine::ParseEnum<DamageType>(j.get<std::string>());
    if (!value) throw std::runtime_error("Unknown damage type '" + j.get<std::string>() + "'");
    return *value;
}

}  // namespace

DamageType DamageTypeFromJson(const nlohmann::json& j) {
    if (!j.is_array()) return OneDamageType(j);
    DamageType set = DamageType::None;
    // An empty list leaves the set at None.
    for (const auto& item : j) set = set | OneDamageType(item);
    return set;
}

EntityGroup EntityGroupFromJson(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v > 2) throw std::runtime_error("Unknown entity group " + std::to_string(v));
        return static_cast<EntityGroup>(v);
    }
    auto value = j.is_string() ? engine::ParseEnum<EntityGroup>(j.get<std::string>()) : std::nullopt;
    if (!value) throw std::runtime_error("Unknown entity group " + j.dump());
    return *value;
}

}  // namespace rumpus::gameplay::character
