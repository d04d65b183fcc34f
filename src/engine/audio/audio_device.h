#pragma once
// The audio output over SDL2_mixer: 44.1 kHz stereo, 32 voices. Headless runs and tests use
// SDL's dummy driver (it mixes and throws the sound away). When no device can be opened the
// device runs silent: sources still play, stop and end on time, so game logic is unchanged.
#include <cstdint>
#include <memory>
#include <string>

namespace engine::audio {

class AudioDevice {
  public:
    // dummy: use SDL's dummy driver whatever the environment says (headless runs).
    explicit AudioDevice(bool dummy = false);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The open device, or null.
    static AudioDevice* Current();
    bool IsSilent() const { return !open_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    int Voices() const { return voices_; }
    std::string DriverName() const;

  private:
    struct Subsystem;
    std::unique_ptr<Subsystem> subsystem_;
    bool open_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    int voices_ = 32;
    AudioDevice* previous_ = nullptr;
};

}  // namespace engine::audio
