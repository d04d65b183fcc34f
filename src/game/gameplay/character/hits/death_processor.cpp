/*
 * Reads the kinds a death effect takes; without the field the set stays unchanged.
 */
#include "game/gameplay/character/hits/death_processor.h"

namespace rumpus::gameplay::character {

void DeathProcessor::Load(const nlohmann::json& fields, engine::LoadContext&) {
    if (auto it = fields.find("damageType"); it != fields.end()) damageType = DamageTypeFromJson(*it);
}

}  // namespace rumpus::gameplay::character
