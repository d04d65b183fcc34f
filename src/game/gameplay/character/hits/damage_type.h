#pragma once
// Kinds of damage as bit flags, and the sides of a fight. A hit carries one kind as a rule;
// immunities and death effects hold sets of kinds and test them by AND.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/enum_names.h"

namespace rumpus::gameplay::character {

enum class DamageType : uint32_t {
    None = 0,
    Normal = 1,
    Collision = 2,
    Kick = 4,
    Bullet = 8,
    Frost = 16,
    Slice = 32,
    Annihilator = 64,
    Lightning = 128,
};

constexpr DamageType operator|(DamageType a, DamageType b) {
    return static_cast<DamageType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr DamageType operator&(DamageType a, DamageType b) {
    return static_cast<DamageType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// Whether the two sets share a kind.
constexpr bool Overlaps(DamageType a, DamageType b) { return (a & b) != DamageType::None; }

enum class EntityGroup : int32_t { None = 0, Player = 1, Enemy = 2 };

// "Kick", "Bullet | Frost", "None": the kinds of a set by name, for logs.
std::string DamageTypeText(DamageType set);

// A set from authored data: a number, one name, or a list of names ("Kick", ["Kick", "Slice"]).
// An unknown name is an error naming it.
DamageType DamageTypeFromJson(const nlohmann::json& j);
EntityGroup EntityGroupFromJson(const nlohmann::json& j);

}  // namespace rumpus::gameplay::character

namespace engine {

template <>
struct EnumNames<rumpus::gameplay::character::DamageType> {
    using D = rumpus::gameplay::character::DamageType;
    static constexpr std::pair<D, std::string_view> members[] = {
        {D::None, "None"},   {D::Normal, "Normal"},           {D::Collision, "Collision"},
        {D::Kick, "Kick"},   {D::Bullet, "Bullet"},           {D::Frost, "Frost"},
        {D::Slice, "Slice"}, {D::Annihilator, "Annihilator"}, {D::Lightning, "Lightning"}};
};

template <>
struct EnumNames<rumpus::gameplay::character::EntityGroup> {
    using G = rumpus::gameplay::character::EntityGroup;
    static constexpr std::pair<G, std::string_view> members[] = {
        {G::None, "None"}, {G::Player, "Player"}, {G::Enemy, "Enemy"}};
};

}  // namespace engine
