#pragma once
// The authored descriptions of sounds, music and haptics, read from settings data. Clips are
// content paths, loaded on first use; a clip that cannot be loaded is logged once and stays silent.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/enum_names.h"

namespace rumpus::sound {

// The preset haptics of the haptics library.
enum class HapticTypes {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

// The clip at a content path, or null (after one error line per path) when it cannot be loaded.
std::shared_ptr<engine::audio::AudioClip> LoadClip(const std::string& path);

struct Audio {
    std::string clip;
    float min = 1.0f;
    float max = 1.0f;
    float volume = 1.0f;
    // Uniform between min and max.
    float Pitch() const;
};

struct Music {
    std::string clip;
    float volume = 1.0f;
};

struct Vibration {
    float intensity = 0.5f;
    float sharpness = 0.5f;
};

struct ContinuousVibration : Vibration {
    double duration = 0.0;
};

// Pattern assets for the platforms that play them; on desktop none of them is played.
struct AdvancedVibration {
    std::string AHAPFile;
    std::string waveFormAsset;
    std::string rumbleWaveFormAsset;
};

void from_json(const nlohmann::json& j, Audio& a);
void from_json(const nlohmann::json& j, Music& m);
void from_json(const nlohmann::json& j, Vibration& v);
void from_json(const nlohmann::json& j, ContinuousVibration& v);

}  // namespace rumpus::sound

template <>
struct engine::EnumNames<rumpus::sound::HapticTypes> {
    using H = rumpus::sound::HapticTypes;
    static constexpr std::pair<H, std::string_view> members[] = {
        {H::Selection, "Selection"},     {H::Success, "Success"},
        {H::Warning, "Warning"},         {H::Failure, "Failure"},
        {H::LightImpact, "LightImpact"}, {H::MediumImpact, "MediumImpact"},
        {H::HeavyImpact, "HeavyImpact"}, {H::RigidImpact, "RigidImpact"},
        {H::SoftImpact, "SoftImpact"},   {H::None, "None"}};
};
