/*
 * Plays a noise profile on a clock of its own. Each step moves the clock, samples the profile
 * there and scales the result.
 */
#include "engine/camera/rig_noise.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"

namespace engine::camera {

void RigNoise::SetSeed(uint64_t seed) {
    seed_ = seed;
    // Rebuilds the gradients but leaves the clock where it is.
    noise_ = PerlinNoise(seed);
}

NoiseOffset RigNoise::Step(double dt) {
    // Adding up scaled steps means a new frequencyGain changes only the pace from here on, without
    // a jump. The clock also runs while the shake is silent.
    time_ += dt * static_cast<double>(frequencyGain);
    if (!profile_ || amplitudeGain == 0.0f) return {};
    NoiseOffset offset = SampleNoise(*profile_, noise_, time_);
    offset.position *= amplitudeGain;
    offset.rotationDegrees *= amplitudeGain;
    return offset;
}

void RigNoise::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<RigNoise> table{{"amplitudeGain", &RigNoise::amplitudeGain},
                                            {"frequencyGain", &RigNoise::frequencyGain}};
    table.Read(fields, *this);
    if (auto it = fields.find("seed"); it != fields.end() && it->is_number_unsigned())
        SetSeed(it->get<uint64_t>());
    if (auto it = fields.find("profile"); it != fields.end() && it->is_string())
        profile_ = NoiseProfile::Load(it->get<std::string>());
}

}  // namespace engine::camera
