/*
 * Reads the sound settings from JSON over the values already in the struct, so a key that is left
 * out keeps its default.
 */
#include "game/sound/sound_settings.h"

namespace rumpus::sound {

void from_json(const nlohmann::json& j, SoundSettingsData& d) {
    d.musicEnabled = j.value("musicEnabled", d.musicEnabled);
    d.soundEnabled = j.value("soundEnabled", d.soundEnabled);
    d.vibrationsEnabled = j.value("vibrationsEnabled", d.vibrationsEnabled);
    if (j.contains("music")) d.music = j.at("music").get<Music>();
    if (j.contains("tap")) d.tap = j.at("tap").get<Audio>();
    if (j.contains("tapVibro")) {
        const auto name = j.at("tapVibro").get<std::string>();
        auto parsed = engine::ParseEnum<HapticTypes>(name);
        // An unknown name throws instead of keeping the default; the fields read above have
        // already been written by then.
        if (!parsed) throw nlohmann::json::other_error::create(501, "unknown haptic type '" + name + "'", &j);
        d.tapVibro = *parsed;
    }
}

}  // namespace rumpus::sound
