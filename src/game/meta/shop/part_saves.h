#pragma once
// The shop item providers' stored shapes: the hands' and legs' parts ("Hands", "Legs") and the
// weapons' ("Weapons"). Keys of currentPartItemIds are hands-type member names ("Pistol", "Uzi",
// "Shotgun", "None", "Any").
#include <map>
#include <string>
#include <vector>

#include "game/saves/save_component.h"

namespace rumpus::meta {

// Shared shape of "Hands" and "Legs".
template <class Derived>
struct CustomPartSaveData : saves::SaveComponent<Derived> {
    std::string currentPartItemId;
    std::vector<std::string> unlockedPartItems;
    bool operator==(const CustomPartSaveData& o) const {
        return currentPartItemId == o.currentPartItemId && unlockedPartItems == o.unlockedPartItems;
    }
};

struct HandSaveData : CustomPartSaveData<HandSaveData> {};
struct LegSaveData : CustomPartSaveData<LegSaveData> {};

struct WeaponPartSaveData : saves::SaveComponent<WeaponPartSaveData> {
    std::map<std::string, std::string> currentPartItemIds;
    std::vector<std::string> unlockedPartItems;
    bool operator==(const WeaponPartSaveData& o) const {
        return currentPartItemIds == o.currentPartItemIds && unlockedPartItems == o.unlockedPartItems;
    }
};

void to_json(saves::Json& j, const HandSaveData& v);
void from_json(const saves::Json& j, HandSaveData& v);
void to_json(saves::Json& j, const LegSaveData& v);
void from_json(const saves::Json& j, LegSaveData& v);
void to_json(saves::Json& j, const WeaponPartSaveData& v);
void from_json(const saves::Json& j, WeaponPartSaveData& v);

}  // namespace rumpus::meta
