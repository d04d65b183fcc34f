/*
 * Plays clips as voices: one main voice and a list of one-shots. A voice either holds a mixer
 * channel or, when there is no chunk to play, is timed against unscaled time, so playing and
 * ending work the same for callers. Channels are shared by all sources, so StartVoice records the
 * owner of each and Alive compares it before a channel is touched. LateUpdate starts delayed
 * sounds, drops ended one-shots and refreshes volumes.
 */
#include "engine/audio/audio_source.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine::audio {
namespace {

// Which voice last started on each mixer channel: a channel is reused once its sound ends, so a
// source checks that the channel still plays its own voice.
std::vector<uint64_t>& ChannelOwners() {
    static std::vector<uint64_t> owners;
    return owners;
}
// Ids start at 1 so that the zeros filling new entries of the owner table match no voice.
uint64_t nextVoiceId = 1;

bool DeviceOpen() { return AudioDevice::Current() && !AudioDevice::Current()->IsSilent(); }

}  // namespace

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

std::optional<AudioSource::Voice> AudioSource::StartVoice(std::shared_ptr<AudioClip> c, float volumeScale,
                                                          bool looped) {
    if (!c) return std::nullopt;
    Voice v;
    v.id = nextVoiceId++;
    v.volumeScale = volumeScale;
    v.looped = looped;
    // The same range as ChunkFor's keys; it also keeps the division below away from zero.
    float p = std::clamp(pitch, 0.1f, 4.0f);
    // A 3-second clip at pitch 1.5 ends after 2 seconds. Only voices without a channel are timed
    // by this.
    v.endTime = Time::UnscaledTime() + c->Length() / p;
    v.clip = std::move(c);
    if (DeviceOpen()) {
        Mix_Chunk* chunk = v.clip->ChunkFor(p);
        if (chunk) {
            // The first -1 asks for any free channel; a loop count of -1 repeats without end, and
            // 0 plays once.
            v.channel = Mix_PlayChannel(-1, chunk, looped ? -1 : 0);
            if (v.channel < 0) {
                Log::Warning("Audio: no free voice for {} ({})", v.clip->Name(), Mix_GetError());
                return std::nullopt;
            }
            auto& owners = ChannelOwners();
            if (owners.size() <= static_cast<size_t>(v.channel)) owners.resize(v.channel + 1);
            owners[v.channel] = v.id;
            // A channel keeps its earlier volume, so it is set for each new voice: 0.5 becomes 64
            // of the mixer's 128.
            Mix_Volume(v.channel, static_cast<int>(std::lround(VolumeOf(v) * MIX_MAX_VOLUME)));
        }
    }
    return v;
}

// A voice on a channel dies when its sound ends, when another voice takes the channel or when the
// device is gone. A looped voice without a channel lives until it is halted.
bool AudioSource::Alive(const Voice& v) const {
    if (v.channel >= 0) {
        const auto& owners = ChannelOwners();
        return DeviceOpen() && static_cast<size_t>(v.channel) < owners.size() && owners[v.channel] == v.id &&
               Mix_Playing(v.channel);
    }
    return v.looped || Time::UnscaledTime() < v.endTime;
}

void AudioSource::Halt(Voice& v) {
    // Without the Alive check this could cut off another source's sound on a reused channel.
    if (v.channel >= 0 && Alive(v)) Mix_HaltChannel(v.channel);
    v.channel = -1;
    v.looped = false;
    v.endTime = 0;
}

// The source's own product is clamped before the group's factor: volume 2 with scale 1 in a group
// at 0.5 gives 0.5, not 1.
float AudioSource::VolumeOf(const Voice& v) const {
    if (mute) return 0.0f;
    return std::clamp(volume * v.volumeScale, 0.0f, 1.0f) * AudioMixer::Main().EffectiveVolume(outputGroup);
}

// Restarts the main clip from its beginning and cancels a pending delayed start; one-shots play
// on.
void AudioSource::Play() {
    delayedStart_.reset();
    if (main_) Halt(*main_);
    main_ = StartVoice(clip, 1.0f, loop);
}

// The main sound stops at once, not when the delay ends. Clip, pitch and loop are read at the
// actual start, so changes made during the delay count.
void AudioSource::PlayDelayed(double seconds) {
    if (seconds <= 0) return Play();
    if (main_) Halt(*main_);
    main_.reset();
    delayedStart_ = Time::UnscaledTime() + seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    std::erase_if(oneShots_, [this](const Voice& v) { return !Alive(v); });
    if (auto v = StartVoice(std::move(oneShot), volumeScale, false)) oneShots_.push_back(std::move(*v));
}

void AudioSource::Stop() {
    delayedStart_.reset();
    if (main_) Halt(*main_);
    main_.reset();
    for (auto& v : oneShots_) Halt(v);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() { return delayedStart_.has_value() || (main_ && Alive(*main_)); }

void AudioSource::ApplyVolumes() {
    auto apply = [this](const Voice& v) {
        if (v.channel >= 0 && Alive(v))
            Mix_Volume(v.channel, static_cast<int>(std::lround(VolumeOf(v) * MIX_MAX_VOLUME)));
    };
    if (main_) apply(*main_);
    for (const auto& v : oneShots_) apply(v);
}

void AudioSource::LateUpdate() {
    // Play clears delayedStart_, so a delay fires once, on the first LateUpdate at or after its
    // time.
    if (delayedStart_ && Time::UnscaledTime() >= *delayedStart_) Play();
    std::erase_if(oneShots_, [this](const Voice& v) { return !Alive(v); });
    ApplyVolumes();
}

void AudioSource::Load(const nlohmann::json& fields, LoadContext&) {
    // A missing or undecodable clip throws AudioError out of Load; without a "clip" string the
    // current clip stays.
    if (auto it = fields.find("clip"); it != fields.end() && it->is_string())
        clip = AudioClip::Load(it->get<std::string>());
    static const FieldTable<AudioSource> table{
        {"volume", &AudioSource::volume}, {"pitch", &AudioSource::pitch},
        {"loop", &AudioSource::loop},     {"playOnAwake", &AudioSource::playOnAwake},
        {"mute", &AudioSource::mute},     {"group", &AudioSource::outputGroup}};
    table.Read(fields, *this);
}

}  // namespace engine::audio
