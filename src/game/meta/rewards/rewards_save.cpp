/*
 * Maps the reward save structs to and from stored JSON through one field table each, so a stored
 * name is written in one place for both saving and loading.
 */
#include "game/meta/rewards/rewards_save.h"

#include "game/saves/stored_shape.h"

namespace rumpus::saves {

// Specialized ahead of the functions below, since a specialization must be declared before the
// first use that would instantiate it.
template <>
struct StoredShape<meta::RewardSaveData> {
    using T = meta::RewardSaveData;
    static constexpr const char* what = "A reward";
    static constexpr auto fields = std::tuple{StoredField{"Id", &T::id}, StoredField{"IsTaken", &T::isTaken},
                                              StoredField{"IsWatched", &T::isWatched}};
};
template <>
struct StoredShape<meta::RewardsSaveData> {
    static constexpr const char* what = "Rewards";
    static constexpr auto fields = std::tuple{StoredField{"Rewards", &meta::RewardsSaveData::rewards}};
};

}  // namespace rumpus::saves

namespace rumpus::meta {

// These sit in the namespace of the structs so that argument-dependent lookup finds them.
void to_json(saves::Json& j, const RewardSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, RewardSaveData& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const RewardsSaveData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, RewardsSaveData& v) { saves::ReadStored(j, v); }

}  // namespace rumpus::meta
