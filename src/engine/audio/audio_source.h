#pragma once
// Plays clips on its object: the main clip (Play, looped or once, optionally after a delay) and
// any number of one-shots over it. Volume is the source's times its mixer group's; it follows
// changes every frame. A disabled or destroyed source stops its sounds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine::audio {

class AudioSource final : public Component {
  public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    std::string outputGroup = "Master";

    void Play();
    // Starts after the given real-time seconds (0 or less: now).
    void PlayDelayed(double seconds);
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops the main clip and the one-shots.
    void Stop();
    // The main clip is playing (or waiting for its delayed start).
    bool IsPlaying();
    // Applies volume and group changes now instead of at the end of the frame.
    void ApplyVolumes();

    // Beside the field table: clip, a content path.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Voice {
        int channel = -1;  // -1: silent device, timed by endTime
        uint64_t id = 0;
        double endTime = 0;
        float volumeScale = 1.0f;
        bool looped = false;
        std::shared_ptr<AudioClip> clip;
    };
    std::optional<Voice> StartVoice(std::shared_ptr<AudioClip> c, float volumeScale, bool looped);
    bool Alive(const Voice& v) const;
    void Halt(Voice& v);
    float VolumeOf(const Voice& v) const;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    std::optional<double> delayedStart_;  // unscaled time
};

}  // namespace engine::audio
