#pragma once
// Procedural shake for the rig on the same object: a noise profile played over time, its
// amplitudes scaled by amplitudeGain and its clock by frequencyGain. Gains of 0 leave the rig
// still; the seed makes the shake repeatable.
#include <cstdint>
#include <memory>

#include "engine/camera/noise_profile.h"
#include "engine/core/component.h"

namespace engine::camera {

class RigNoise final : public Component {
  public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    const NoiseProfile* Profile() const { return profile_.get(); }
    void SetProfile(std::shared_ptr<const NoiseProfile> profile) { profile_ = std::move(profile); }
    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return seed_; }

    // Advances the noise clock by dt and gives the offset there; zero without a profile.
    NoiseOffset Step(double dt);

    // Beside the field table: "profile" (a name under Cameras/Noise/) and "seed".
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  private:
    std::shared_ptr<const NoiseProfile> profile_;
    uint64_t seed_ = 0;
    PerlinNoise noise_{0};
    double time_ = 0.0;
};

}  // namespace engine::camera
