#pragma once
// The sound settings asset ("Settings/SoundSettingsData"): the defaults of a fresh install, the
// theme, and the default tap sound and haptic.
#include <nlohmann/json.hpp>

#include "game/core/framework/inspector_settings.h"
#include "game/sound/sound_data.h"

namespace rumpus::sound {

struct SoundSettingsData {
    bool musicEnabled = true;
    bool soundEnabled = true;
    bool vibrationsEnabled = true;
    Music music;
    Audio tap;
    HapticTypes tapVibro = HapticTypes::LightImpact;
};

void from_json(const nlohmann::json& j, SoundSettingsData& d);

class SoundSettings : public core::InspectorSettings<SoundSettingsData> {};

}  // namespace rumpus::sound
