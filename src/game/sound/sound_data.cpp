/*
 * Loads and caches clips by content path, picks a pitch for each play, and reads the authored
 * descriptions from JSON.
 */
#include "game/sound/sound_data.h"

#include <map>

#include "engine/core/random.h"
#include "engine/log/log.h"

namespace rumpus::sound {

std::shared_ptr<engine::audio::AudioClip> LoadClip(const std::string& path) {
    static std::map<std::string, std::shared_ptr<engine::audio::AudioClip>> clips;
    if (path.empty()) return nullptr;
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    std::shared_ptr<engine::audio::AudioClip> clip;
    try {
        clip = engine::audio::AudioClip::Load(path);
    } catch (const engine::audio::AudioError& e) {
        engine::Log::Error("Sound clip {} cannot be played: {}", path, e.what());
    }
    // A failed load is cached as null too, which is what limits the error to one line per path.
    // Cached clips stay referenced until the program ends.
    return clips[path] = clip;
}

// An empty or reversed range gives min: 1.2 to 0.9 yields 1.2.
float Audio::Pitch() const { return min >= max ? min : engine::Random::Range(min, max); }

void from_json(const nlohmann::json& j, Audio& a) {
    // An absent key keeps the value the struct already holds.
    a.clip = j.value("clip", a.clip);
    a.min = j.value("min", a.min);
    a.max = j.value("max", a.max);
    a.volume = j.value("volume", a.volume);
}

void from_json(const nlohmann::json& j, Music& m) {
    m.clip = j.value("clip", m.clip);
    m.volume = j.value("volume", m.volume);
}

void from_json(const nlohmann::json& j, Vibration& v) {
    v.intensity = j.value("intensity", v.intensity);
    v.sharpness = j.value("sharpness", v.sharpness);
}

void from_json(const nlohmann::json& j, ContinuousVibration& v) {
    // The cast selects the Vibration overload; without it this function would call itself.
    from_json(j, static_cast<Vibration&>(v));
    v.duration = std::max(0.0, j.value("duration", v.duration));
}

}  // namespace rumpus::sound
