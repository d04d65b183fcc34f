#pragma once
// A shake's shape: layers of smooth noise on the three position axes and the three rotation axes
// (degrees), each with its own frequency (cycles per second) and amplitude. Stored as content
// under "Cameras/Noise/<name>":
//   {"position": [{"frequency": [x, y, z], "amplitude": [x, y, z]}, ...], "rotation": [...]}
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine::camera {

struct NoiseLayer {
    glm::vec3 frequency{0.0f};
    glm::vec3 amplitude{0.0f};
};

struct NoiseProfile {
    std::string name;
    std::vector<NoiseLayer> position;
    std::vector<NoiseLayer> rotation;

    static NoiseProfile FromJson(const nlohmann::json& document, std::string name);
    // The profile "Cameras/Noise/<name>"; a missing or malformed file is a TemplateError.
    static std::shared_ptr<const NoiseProfile> Load(const std::string& name);
};

// Gradient noise in one dimension: smooth, 0 at whole numbers, within [-1, 1], repeating every
// 256 units. The seed picks the gradients, so two seeds give two different shakes.
class PerlinNoise {
  public:
    explicit PerlinNoise(uint64_t seed = 0);
    double At(double x) const;

  private:
    std::array<uint8_t, 512> permutation_{};
};

struct NoiseOffset {
    glm::vec3 position{0.0f};
    glm::vec3 rotationDegrees{0.0f};
};

// The profile's offset at time t, every axis a stream of its own.
NoiseOffset SampleNoise(const NoiseProfile& profile, const PerlinNoise& noise, double t);

}  // namespace engine::camera
