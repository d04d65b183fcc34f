/*
 * Maps the three part saves to and from JSON. Each StoredShape pairs JSON keys with the members
 * they fill, and the to_json and from_json overloads hand the work to WriteStored and ReadStored.
 * The shapes come first because a specialisation must be declared before code that would
 * instantiate the general template.
 */
#include "game/meta/shop/part_saves.h"

#include "game/saves/stored_shape.h"

namespace rumpus::saves {

template <class Part>
struct PartShape {
    using T = meta::CustomPartSaveData<Part>;
    static constexpr const char* what = "A part save";
    // The keys are the stored format, so renaming one breaks the match with existing saves.
    static constexpr auto fields = std::tuple{StoredField{"CurrentPartItemId", &T::currentPartItemId},
                                              StoredField{"UnlockedPartItems", &T::unlockedPartItems}};
};
template <>
struct StoredShape<meta::HandSaveData> : PartShape<meta::HandSaveData> {};
template <>
struct StoredShape<meta::LegSaveData> : PartShape<meta::LegSaveData> {};
// Separate from PartShape because the first key is plural and holds a map from slot name to item
// id, not a single id.
template <>
struct StoredShape<meta::WeaponPartSaveData> {
    using T = meta::WeaponPartSaveData;
    static constexpr const char* what = "Weapons";
    static constexpr auto fields = std::tuple{StoredField{"CurrentPartItemIds", &T::currentPartItemIds},
                                              StoredField{"UnlockedPartItems", &T::unlockedPartItems}};
};

}  // namespace rumpus::saves

namespace rumpus::meta {

void to_json(saves::Json& j, const HandSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, HandSaveData& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const LegSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, LegSaveData& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const WeaponPartSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, WeaponPartSaveData& v) { saves::ReadStored(j, v); }

}  // namespace rumpus::meta
