/*
 * Gives weapons two independent labels and the text that stands for each value in authored JSON.
 * The EnumNames specialisations sit beside the enums so that code including the enums has the
 * names for ParseEnum and EnumName as well. The compiler does not tie an enum to its table, so a
 * new enumerator needs its own row there.
 */
#pragma once
// What a weapon is, and the class it fights in (close, at range, or a special rig that random
// picks never choose).
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"

namespace rumpus::gameplay::weapons {

// A type need not single out a template, as the same type can appear under several classes;
// WeaponSettings has a GetWeapon that takes the classes for that case. The values are written out,
// so adding one in the middle does not shift the rest.
enum class WeaponType : int32_t {
    Pistol = 0,
    Uzi = 1,
    Shotgun = 2,
    Axe = 3,
    Bat = 4,
    Club = 5,
    Hammer = 6,
    Katana = 7,
    GuitarElectric = 8,
    GuitarAcoustic = 9,
    Wrench = 10,
    Pickaxe = 11,
    Pitchfork = 12,
    Broom = 13,
    HelicopterGun = 14,
    HelicopterMissile = 15,
};

// CreateRandomWeapon filters on this: Melee is open to every draw, Ranged only when onlyMelee is
// false.
enum class WeaponClass : int32_t { Melee = 0, Ranged = 1, Special = 2 };

}  // namespace rumpus::gameplay::weapons

namespace engine {

// Stands in namespace engine because a specialisation has to be declared in a namespace that
// encloses its primary template.
template <>
struct EnumNames<rumpus::gameplay::weapons::WeaponType> {
    using T = rumpus::gameplay::weapons::WeaponType;
    // These texts are what templates write in "weaponType", so changing one breaks the assets that
    // use it.
    static constexpr std::pair<T, std::string_view> members[] = {{T::Pistol, "Pistol"},
                                                                 {T::Uzi, "Uzi"},
                                                                 {T::Shotgun, "Shotgun"},
                                                                 {T::Axe, "Axe"},
                                                                 {T::Bat, "Bat"},
                                                                 {T::Club, "Club"},
                                                                 {T::Hammer, "Hammer"},
                                                                 {T::Katana, "Katana"},
                                                                 {T::GuitarElectric, "GuitarElectric"},
                                                                 {T::GuitarAcoustic, "GuitarAcoustic"},
                                                                 {T::Wrench, "Wrench"},
                                                                 {T::Pickaxe, "Pickaxe"},
                                                                 {T::Pitchfork, "Pitchfork"},
                                                                 {T::Broom, "Broom"},
                                                                 {T::HelicopterGun, "HelicopterGun"},
                                                                 {T::HelicopterMissile, "HelicopterMissile"}};
};

template <>
struct EnumNames<rumpus::gameplay::weapons::WeaponClass> {
    using C = rumpus::gameplay::weapons::WeaponClass;
    // A template whose "weaponClass" matches none of these is refused by ReadWeaponTemplate and so
    // left out of the settings' list.
    static constexpr std::pair<C, std::string_view> members[] = {
        {C::Melee, "Melee"}, {C::Ranged, "Ranged"}, {C::Special, "Special"}};
};

}  // namespace engine
