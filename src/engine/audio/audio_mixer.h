#pragma once
// Mixer groups: a tree under "Master" with a volume and a mute switch per group; a source plays
// at its own volume times its group's and every ancestor's. Named parameters (in decibels, as
// sound designers think: 0 dB full, -80 dB silence) can be exposed to drive a group's volume.
#include <map>
#include <string>
#include <string_view>

namespace engine::audio {

class AudioMixer {
  public:
    // The process's mixer.
    static AudioMixer& Main();

    // Adds a group under parent (an existing group, "Master" by default); re-adding moves it.
    void AddGroup(const std::string& name, const std::string& parent = "Master");
    bool HasGroup(std::string_view name) const;
    void SetVolume(std::string_view group, float volume);  // linear 0..1
    float Volume(std::string_view group) const;
    void SetMute(std::string_view group, bool mute);
    bool Muted(std::string_view group) const;
    // The group's volume times its ancestors'; 0 when it or an ancestor is muted. An unknown
    // group name plays as Master.
    float EffectiveVolume(std::string_view group) const;

    // Exposes a decibel parameter that sets a group's volume.
    void ExposeParameter(const std::string& parameter, const std::string& group);
    // False when no such parameter is exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Back to Master alone.
    void Reset();

  private:
    struct Group {
        std::string parent;
        float volume = 1.0f;
        bool mute = false;
    };
    std::map<std::string, Group, std::less<>> groups_{{"Master", {}}};
    std::map<std::string, std::string, std::less<>> parameters_;
};

float DecibelsToLinear(float decibels);
float LinearToDecibels(float linear);

}  // namespace engine::audio
