/*
 * Fills the settings from JSON through the from_json hook, which nlohmann finds by the namespace
 * of the struct.
 */
#include "game/gameplay/character/hits/processor_settings.h"

namespace rumpus::gameplay::character {

void from_json(const nlohmann::json& j, ProcessorSettingsData& data) {
    auto read = [&](const char* key, std::string& out) {
        // A missing key keeps the current value; a value that is not a string throws.
        if (auto it = j.find(key); it != j.end()) out = it->get<std::string>();
    };
    read("freezeMaterial", data.freezeMaterial);
    read("freezeParticle", data.freezeParticle);
    read("dissolveMaterial", data.dissolveMaterial);
    read("dissolveParticle", data.dissolveParticle);
    read("electricParticle", data.electricParticle);
}

}  // namespace rumpus::gameplay::character
