/*
 * Ties LevelSave to its JSON form; the StoredShape specialization stands ahead of the two
 * conversion functions that rely on it.
 */
#include "game/levels/level_save.h"

#include "game/saves/stored_shape.h"

namespace rumpus::saves {

template <>
struct StoredShape<levels::LevelSave> {
    static constexpr const char* what = "LevelSave";
    // Existing saves hold this key, so renaming it would lose their level.
    static constexpr auto fields = std::tuple{StoredField{"Level", &levels::LevelSave::level}};
};

}  // namespace rumpus::saves

namespace rumpus::levels {

void to_json(saves::Json& j, const LevelSave& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, LevelSave& v) { saves::ReadStored(j, v); }

}  // namespace rumpus::levels
