/*
 * Builds a CameraShake from a JSON object, with field tables for the plain values and separate
 * handling for the nested noise. Anything but an object throws a FieldError.
 */
#include "game/gameplay/character/cameras/camera_shake.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"

namespace rumpus::gameplay::cameras {

CameraShake CameraShake::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) throw engine::FieldError("a camera shake is not an object: " + value.dump());
    static const engine::FieldTable<CameraShake> table{{"type", &CameraShake::type},
                                                       {"transitionTime", &CameraShake::transitionTime},
                                                       {"duration", &CameraShake::duration}};
    CameraShake shake;
    table.Read(value, shake);
    // A missing or non-object noise leaves the pointer empty, which VirtualCamera::SetShake takes
    // as a request to stop.
    if (auto it = value.find("noise"); it != value.end() && it->is_object()) {
        static const engine::FieldTable<CameraNoise> noiseTable{
            {"amplitudeGain", &CameraNoise::amplitudeGain}, {"frequencyGain", &CameraNoise::frequencyGain}};
        auto noise = std::make_shared<CameraNoise>();
        noiseTable.Read(*it, *noise);
        if (auto profile = it->find("shakeNoise"); profile != it->end() && profile->is_string())
            noise->shakeNoise = engine::camera::NoiseProfile::Load(profile->get<std::string>());
        // Handed over only once filled, because the shake holds its noise as const.
        shake.noise = std::move(noise);
    }
    return shake;
}

}  // namespace rumpus::gameplay::cameras
