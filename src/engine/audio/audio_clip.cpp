/*
 * Turns file bytes, or generated samples wrapped as a WAV, into SDL_mixer chunks for the device
 * now open. A clip keeps its bytes for life, because Decode reads them again when the current
 * device is not the one its chunks were made for. Playback goes through ChunkFor, which decodes if
 * needed and then hands out either the base chunk or a resampled copy from a cache. The length
 * first comes from the WAV header and is replaced by the decoded one once Decode succeeds.
 */
#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_device.h"
#include "engine/resources/resources.h"

namespace engine::audio {
namespace {

// Writes the least significant byte first, as WAV needs, whatever the host's byte order: 0x1234
// goes out as 0x34, 0x12. A negative value is sign-extended by the widening, so its low bytes stay
// correct two's complement.
template <typename T>
void Put(std::vector<uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>((uint64_t(value) >> (8 * i)) & 0xff));
}

// A 16-bit PCM mono WAV file in memory.
std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int rate) {
    std::vector<uint8_t> out;
    auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 44 header bytes less 8 gives the 36.
    Put<uint32_t>(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 1);  // PCM
    Put<uint16_t>(out, 1);  // mono
    Put<uint32_t>(out, static_cast<uint32_t>(rate));
    // Bytes per second for one channel of 2-byte samples. WavLength divides by this, so 44100
    // samples at 44100 Hz give 88200 / 88200 = 1 second.
    Put<uint32_t>(out, static_cast<uint32_t>(rate * 2));
    Put<uint16_t>(out, 2);
    Put<uint16_t>(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put<uint32_t>(out, dataBytes);
    // Clamping comes before scaling, so a sample of 1.5 becomes 32767 instead of overflowing the
    // 16-bit cast.
    for (float s : samples)
        Put<int16_t>(out, static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return out;
}

// Length of a PCM WAV from its header, or 0.
double WavLength(const std::vector<uint8_t>& b) {
    // An OGG file leaves here with 0 and gets its length from Decode.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return 0;
    uint32_t byteRate = 0, dataBytes = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        uint32_t size;
        std::memcpy(&size, b.data() + pos + 4, 4);
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && pos + 16 <= b.size())
            std::memcpy(&byteRate, b.data() + pos + 16, 4);
        if (std::memcmp(b.data() + pos, "data", 4) == 0) dataBytes = size;
        // Chunk bodies are padded to an even size: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return byteRate ? double(dataBytes) / byteRate : 0;
}

}  // namespace

// Owns one mixer chunk. For a pitched copy the chunk only points into samples, so that buffer must
// not be resized while the chunk exists; the destructor body frees the chunk before the vector
// goes.
struct AudioClip::Chunk {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples;  // owned buffer of a pitched copy
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view contentPath) {
    auto bytes = Resources::LoadBytes(contentPath);
    if (!bytes) throw AudioError("Audio clip not found: " + std::string(contentPath));
    auto clip = std::make_shared<AudioClip>(std::string(contentPath), std::move(*bytes));
    // Decoding here reports a bad file at load time. Without an audible device the bytes are
    // accepted undecoded.
    if (AudioDevice::Current() && !AudioDevice::Current()->IsSilent() && !clip->Decode())
        throw AudioError("Cannot decode the audio clip " + std::string(contentPath) + ": " + Mix_GetError());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples,
                                                  int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), MakeWav(samples, sampleRate));
}

AudioClip::AudioClip(std::string name, std::vector<uint8_t> fileBytes)
    : name_(std::move(name)), bytes_(std::move(fileBytes)), length_(WavLength(bytes_)) {}

AudioClip::~AudioClip() = default;

double AudioClip::Length() const { return length_; }

bool AudioClip::Decode() {
    AudioDevice* device = AudioDevice::Current();
    if (!device || device->IsSilent()) return false;
    if (decodedFor_ == device && base_) return true;
    // Pitched copies were resampled from the old base at its device's rate and channel count, so
    // they go with it.
    pitched_.clear();
    base_.reset();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (!rw) return false;
    // We close the stream ourselves: the mixer leaves it open when it cannot tell the format.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) return false;
    base_ = std::make_unique<Chunk>();
    base_->chunk = chunk;
    decodedFor_ = device;
    // The mixer has converted the sound to the device's format, so a frame is 2 bytes per channel:
    // 176400 bytes in stereo at 44100 Hz last 1 second.
    double frameBytes = 2.0 * device->Channels();
    length_ = chunk->alen / frameBytes / device->Frequency();
    return true;
}

Mix_Chunk* AudioClip::ChunkFor(float pitch) {
    if (!Decode()) return nullptr;
    // Pitch 1.234 gives key 123, and 1.004 gives 100, which shares the base chunk. The limits
    // correspond to pitches 0.1 to 4.
    int key = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 10, 400);
    if (key == 100) return base_->chunk;
    auto& slot = pitched_[key];
    if (!slot) {
        // Linear resampling of the decoded 16-bit frames.
        int channels = AudioDevice::Current()->Channels();
        const auto* in = reinterpret_cast<const int16_t*>(base_->chunk->abuf);
        size_t frames = base_->chunk->alen / (2 * channels);
        double step = key / 100.0;
        // Each output frame advances step input frames: at pitch 2, 1000 frames shrink to 500; at
        // pitch 0.5 they grow to 2000.
        auto outFrames = static_cast<size_t>(std::floor(frames / step));
        slot = std::make_unique<Chunk>();
        slot->samples.resize(outFrames * channels * 2);
        auto* out = reinterpret_cast<int16_t*>(slot->samples.data());
        for (size_t f = 0; f < outFrames; ++f) {
            double src = f * step;
            auto i = static_cast<size_t>(src);
            double t = src - i;
            // The last input frame has no successor and is blended with itself. With no input
            // frames outFrames is 0, so the subtraction is not reached.
            size_t j = std::min(i + 1, frames - 1);
            for (int c = 0; c < channels; ++c)
                out[f * channels + c] =
                    static_cast<int16_t>(in[i * channels + c] * (1 - t) + in[j * channels + c] * t);
        }
        slot->chunk = Mix_QuickLoad_RAW(slot->samples.data(), static_cast<Uint32>(slot->samples.size()));
    }
    return slot->chunk;
}

}  // namespace engine::audio
