// The audio device on SDL's dummy driver, clips, sources and mixer groups.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine::audio;

std::shared_ptr<AudioClip> Tone(double seconds, const std::string& name = "tone") {
    const int rate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * std::sin(6.2831853f * 440.0f * float(i) / rate);
    return AudioClip::FromSamples(name, samples, rate);
}

class AudioTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        // The main mixer is shared between tests, so groups, volumes and mutes set in one would
        // otherwise carry over into the next.
        AudioMixer::Main().Reset();
        EngineTest::TearDown();
    }
    AudioSource& MakeSource() { return engine::GameObject::Create("Speaker").AddComponent<AudioSource>(); }
};

TEST_F(AudioTest, DummyDeviceOpensAndSourcesPlayAndStop) {
    // The device is a local, so it closes at the end of the test body, before TearDown runs.
    AudioDevice device(true);
    ASSERT_FALSE(device.IsSilent());
    EXPECT_EQ(device.DriverName(), "dummy");
    auto& source = MakeSource();
    source.clip = Tone(2.0);
    EXPECT_NEAR(source.clip->Length(), 2.0, 1e-3);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    // A looping sound does not end by itself, so the silence checked below can only come from the
    // deactivation.
    source.loop = true;
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source is silent";
}

TEST_F(AudioTest, ShortOneShotEndsByItself) {
    AudioDevice device(true);
    auto& source = MakeSource();
    source.clip = Tone(0.05);
    source.Play();
    // Allows up to one second for a sound of 0.05 seconds and leaves as soon as it ends. No frames
    // are run, so the end is noticed without the frame loop.
    for (int i = 0; i < 100 && source.IsPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(source.IsPlaying()) << "the dummy driver consumes the sound in real time";
}

TEST_F(AudioTest, PitchChangesLengthAndUnknownFilesFail) {
    AudioDevice device(true);
    auto clip = Tone(1.0);
    Mix_Chunk* normal = clip->ChunkFor(1.0f);
    Mix_Chunk* fast = clip->ChunkFor(2.0f);
    ASSERT_TRUE(normal && fast);
    // The chunk's alen is its size in bytes, so doubling the pitch halves it.
    EXPECT_NEAR(double(fast->alen) / normal->alen, 0.5, 0.01);
    EXPECT_EQ(clip->ChunkFor(2.001f), fast) << "pitches are cached in hundredths";
    EXPECT_THROW(AudioClip::Load("Audio/missing.wav"), AudioError);
    // This file exists but cannot be decoded, which is a different failure from the missing one
    // above and must raise the same error type.
    WriteContent("Audio/broken.wav", "not a sound");
    EXPECT_THROW(AudioClip::Load("Audio/broken.wav"), AudioError);
}

// With no device open, playing time follows the frames: 20 frames are 0.33 seconds, short of the
// 0.5 second clip, and 40 are 0.67, past its end.
TEST_F(AudioTest, WithoutADeviceSourcesKeepTime) {
    auto& source = MakeSource();
    source.clip = Tone(0.5);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(20);  // a third of a second
    EXPECT_TRUE(source.IsPlaying());
    Frames(20);
    EXPECT_FALSE(source.IsPlaying());
    source.PlayDelayed(0.25);
    EXPECT_TRUE(source.IsPlaying()) << "waiting counts as playing";
    // The delay and the clip take 0.75 seconds together, or 45 frames, so 50 are enough.
    Frames(50);
    EXPECT_FALSE(source.IsPlaying()) << "started after the delay and ended half a second later";
}

TEST_F(AudioTest, GroupVolumesMultiplyAndMuteSilences) {
    auto& mixer = AudioMixer::Main();
    mixer.AddGroup("Music");
    mixer.AddGroup("Sound");
    mixer.AddGroup("UI", "Sound");
    mixer.ExposeParameter("sound", "Sound");
    mixer.SetVolume("Master", 0.5f);
    mixer.SetVolume("UI", 0.5f);
    // UI sits under Sound, which sits under Master: 0.5 * 1 * 0.5 = 0.25. Music has no named
    // parent and takes only Master's 0.5.
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("UI"), 0.25f);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("Music"), 0.5f);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("Nowhere"), 0.5f) << "an unknown group plays as Master";

    // -80 dB must count as full silence. Converted plainly it would be a factor of 0.0001, and the
    // volume below would not be exactly 0.
    EXPECT_TRUE(mixer.SetFloat("sound", -80.0f));
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("UI"), 0.0f);
    // 0 dB is a factor of 1. It undoes the silence, so the zero after the mute further down comes
    // from the mute alone.
    EXPECT_TRUE(mixer.SetFloat("sound", 0.0f));
    float db = 1;
    EXPECT_TRUE(mixer.GetFloat("sound", db));
    EXPECT_NEAR(db, 0.0f, 1e-4);
    EXPECT_FALSE(mixer.SetFloat("music", 0.0f)) << "not exposed";

    mixer.SetMute("Sound", true);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("UI"), 0.0f);
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("Music"), 0.5f);
    // UI is already a child of Sound, so putting Sound under UI would close a loop.
    EXPECT_THROW(mixer.AddGroup("Sound", "UI"), AudioError) << "no cycles";
}

}  // namespace
