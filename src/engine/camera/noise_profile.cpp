/*
 * Reads shake profiles from JSON and samples them as sums of one-dimensional gradient noise.
 * Loading turns a named document into position and rotation layers. Sampling then gives every axis
 * and layer its own starting point on a single noise line, so one seeded permutation table serves
 * the whole shake. The same seed, profile and time give the same offset.
 */
#include "engine/camera/noise_profile.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>

#include "engine/core/json_fields.h"
#include "engine/resources/resources.h"

namespace engine::camera {
namespace {

std::vector<NoiseLayer> ReadLayers(const nlohmann::json& document, const char* key) {
    std::vector<NoiseLayer> layers;
    auto it = document.find(key);
    // A channel that is absent or null has no layers and adds no offset; any other value that is
    // not a list is an error.
    if (it == document.end() || it->is_null()) return layers;
    if (!it->is_array()) throw FieldError(std::string("noise ") + key + " is not a list");
    for (const auto& entry : *it) {
        if (!entry.is_object()) throw FieldError(std::string("a noise ") + key + " layer is not an object");
        NoiseLayer layer;
        ReadVec3(entry, "frequency", layer.frequency);
        ReadVec3(entry, "amplitude", layer.amplitude);
        layers.push_back(layer);
    }
    return layers;
}

// Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a visible
// kink.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Each axis of each channel reads the noise far from the others, so they move independently.
constexpr double kStreamSpacing = 37.0;

glm::vec3 SampleChannel(const std::vector<NoiseLayer>& layers, const PerlinNoise& noise, double t,
                        int stream) {
    glm::vec3 sum(0.0f);
    for (size_t i = 0; i < layers.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            // Each axis has eight layer slots: rotation (stream 1), axis 2, layer 1 is slot 41 and
            // starts at 1517. The spacing is odd, so slots stay distinct even though the noise
            // repeats every 256 units.
            double base = kStreamSpacing * static_cast<double>((stream * 3 + axis) * 8 + static_cast<int>(i));
            sum[axis] +=
                layers[i].amplitude[axis] *
                static_cast<float>(noise.At(base + t * static_cast<double>(layers[i].frequency[axis])));
        }
    }
    return sum;
}

}  // namespace

NoiseProfile NoiseProfile::FromJson(const nlohmann::json& document, std::string name) {
    if (!document.is_object()) throw TemplateError("noise profile " + name + " is not an object");
    NoiseProfile profile;
    profile.name = std::move(name);
    profile.position = ReadLayers(document, "position");
    profile.rotation = ReadLayers(document, "rotation");
    return profile;
}

std::shared_ptr<const NoiseProfile> NoiseProfile::Load(const std::string& name) {
    const std::string path = "Cameras/Noise/" + name;
    auto document = Resources::LoadJson(path);
    if (!document) throw TemplateError("no noise profile at " + path);
    return std::make_shared<const NoiseProfile>(FromJson(*document, name));
}

PerlinNoise::PerlinNoise(uint64_t seed) {
    std::array<uint8_t, 256> p{};
    std::iota(p.begin(), p.end(), uint8_t{0});
    std::mt19937_64 random(seed);
    // A shuffle from the top down, swapping each entry with one at or below it, so every value
    // from 0 to 255 stays in the table exactly once.
    for (size_t i = p.size() - 1; i > 0; --i) std::swap(p[i], p[random() % (i + 1)]);
    // The second copy lets At read cell + 1 when cell is 255 without wrapping the index.
    for (size_t i = 0; i < permutation_.size(); ++i) permutation_[i] = p[i & 255];
}

double PerlinNoise::At(double x) const {
    // NaN or infinity has no cell, and converting it to an integer would be undefined.
    if (!std::isfinite(x)) return 0.0;
    double floor = std::floor(x);
    // The mask also wraps negatives: x = -0.25 has floor -1, cell 255 and f = 0.75.
    int cell = static_cast<int>(static_cast<int64_t>(floor) & 255);
    double f = x - floor;
    // Gradients in [-1, 1] from the permutation: the slope at each lattice point.
    auto gradient = [this](int c) { return permutation_[static_cast<size_t>(c)] / 127.5 - 1.0; };
    // Each slope is extended from its own lattice point. With slopes 1 and -1 at f = 0.5, a and b
    // are both 0.5 and the result is 1.
    double a = gradient(cell) * f;
    double b = gradient(cell + 1) * (f - 1.0);
    // Two slopes of at most 1 meeting half-way give at most 0.5: doubled to fill [-1, 1].
    return 2.0 * (a + Fade(f) * (b - a));
}

NoiseOffset SampleNoise(const NoiseProfile& profile, const PerlinNoise& noise, double t) {
    return {SampleChannel(profile.position, noise, t, 0), SampleChannel(profile.rotation, noise, t, 1)};
}

}  // namespace engine::camera
