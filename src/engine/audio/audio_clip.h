#pragma once
// A sound: loaded from a WAV or OGG file in content, or made from samples (generated sounds).
// It is decoded for the open device on first play; pitched copies (pitch = speed and tone
// together, as when a tape runs faster) are made once per pitch in hundredths.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine::audio {

class AudioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
  public:
    // Throws AudioError when the file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(std::string_view contentPath);
    // Mono samples in -1..1.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                  int sampleRate);

    AudioClip(std::string name, std::vector<uint8_t> fileBytes);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Seconds at pitch 1 (0 when it cannot be known: an OGG without an open device).
    double Length() const;
    // The decoded sound at a pitch, or null when the device is silent.
    Mix_Chunk* ChunkFor(float pitch);

  private:
    struct Chunk;
    bool Decode();

    std::string name_;
    std::vector<uint8_t> bytes_;
    double length_ = 0;
    std::unique_ptr<Chunk> base_;
    std::map<int, std::unique_ptr<Chunk>> pitched_;  // by pitch in hundredths
    const void* decodedFor_ = nullptr;               // the device the chunks belong to
};

}  // namespace engine::audio
