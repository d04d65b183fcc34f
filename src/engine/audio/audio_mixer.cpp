/*
 * Keeps the tree of mixer groups by name, each node storing its parent's name, and works out a
 * group's loudness by walking up to Master. Exposed parameters hold no value of their own: they
 * map a name to a group, and decibels are converted to or from that group's linear volume.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

// -20 dB gives 0.1. At -80 dB the formula would give 0.0001, which is cut to true silence.
float DecibelsToLinear(float decibels) {
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}
// Uses the same floor as DecibelsToLinear, which also keeps log10 away from zero.
float LinearToDecibels(float linear) { return linear <= 1e-4f ? -80.0f : 20.0f * std::log10(linear); }

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    // Master must keep its empty parent, which ends the upward walks.
    if (name == "Master") return;
    if (!HasGroup(parent)) throw AudioError("Mixer group '" + name + "': no parent group '" + parent + "'");
    // A group may not end up under itself.
    for (std::string p = parent; !p.empty(); p = groups_.find(p)->second.parent)
        if (p == name)
            throw AudioError("Mixer group '" + name + "' cannot be put under its own child '" + parent + "'");
    // Re-adding a group changes only its parent; volume and mute stay. The check above keeps the
    // tree free of loops: with B under A, moving A under B meets A on the way up and throws.
    groups_[name].parent = parent;
}

bool AudioMixer::HasGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }

void AudioMixer::SetVolume(std::string_view group, float volume) {
    if (auto it = groups_.find(group); it != groups_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::Volume(std::string_view group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second.volume;
}

void AudioMixer::SetMute(std::string_view group, bool mute) {
    if (auto it = groups_.find(group); it != groups_.end()) it->second.mute = mute;
}

bool AudioMixer::Muted(std::string_view group) const {
    auto it = groups_.find(group);
    return it != groups_.end() && it->second.mute;
}

// A group at 0.5 under a Master at 0.8 gives 0.4. The walk ends at the first mute or at the group
// with no parent.
float AudioMixer::EffectiveVolume(std::string_view group) const {
    auto it = groups_.find(group);
    if (it == groups_.end()) it = groups_.find("Master");
    float volume = 1.0f;
    while (it != groups_.end()) {
        if (it->second.mute) return 0.0f;
        volume *= it->second.volume;
        if (it->second.parent.empty()) break;
        it = groups_.find(it->second.parent);
    }
    return volume;
}

void AudioMixer::ExposeParameter(const std::string& parameter, const std::string& group) {
    if (!HasGroup(group)) throw AudioError("Mixer parameter '" + parameter + "': no group '" + group + "'");
    parameters_[parameter] = group;
}

// Values above 0 dB are clamped by SetVolume, so after setting 6 dB GetFloat reads back 0.
bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    SetVolume(it->second, DecibelsToLinear(decibels));
    return true;
}

// Reads the group's present volume, so a direct SetVolume shows here too. When it returns false,
// decibels is left untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = LinearToDecibels(Volume(it->second));
    return true;
}

// Sources that still name a dropped group then play at Master's volume.
void AudioMixer::Reset() {
    groups_ = {{"Master", {}}};
    parameters_.clear();
}

}  // namespace engine::audio
