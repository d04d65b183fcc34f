#pragma once
// The phases a camera serves and the shakes designers author for them, as read from scene data.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/camera/noise_profile.h"
#include "engine/core/enum_names.h"

namespace rumpus::gameplay::cameras {

enum class CameraType { None = 0, Home = 1, Game = 2, End = 3 };
enum class CameraShakeType { Light = 0, Heavy = 1 };

struct CameraNoise {
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;
    std::shared_ptr<const engine::camera::NoiseProfile> shakeNoise;
};

struct CameraShake {
    CameraShakeType type = CameraShakeType::Light;
    // Absent: the shake only stops the one running.
    std::shared_ptr<const CameraNoise> noise;
    float transitionTime = 0.3f;  // seconds: half to rise to the gains, half to fall back to 0
    float duration = 0.5f;        // seconds of cooldown after the fall, still counted as shaking

    // {"type", "transitionTime", "duration",
    //  "noise": {"amplitudeGain", "frequencyGain", "shakeNoise": profile name under Cameras/Noise/}}
    static CameraShake FromJson(const nlohmann::json& value);
};

}  // namespace rumpus::gameplay::cameras

template <>
struct engine::EnumNames<rumpus::gameplay::cameras::CameraType> {
    using E = rumpus::gameplay::cameras::CameraType;
    static constexpr std::pair<E, std::string_view> members[] = {
        {E::None, "None"}, {E::Home, "Home"}, {E::Game, "Game"}, {E::End, "End"}};
};

template <>
struct engine::EnumNames<rumpus::gameplay::cameras::CameraShakeType> {
    using E = rumpus::gameplay::cameras::CameraShakeType;
    static constexpr std::pair<E, std::string_view> members[] = {{E::Light, "Light"}, {E::Heavy, "Heavy"}};
};
