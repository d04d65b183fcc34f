/*
 * Runs the sound module inside an engine and checks what a player would notice: what is audible,
 * how long a sound lasts, which switches survive a restart and what plays once the game scene has
 * loaded. Tests built on SoundTest write their settings or clips first, call StartModule, and only
 * then use sounds_ or injector_. Results are read back from the main AudioMixer, the Prefs store
 * and the objects below view_. The content test reads the packaged assets without a fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/toggle.h"
#include "game/sound/sound_debug_view.h"
#include "game/sound/sound_object.h"
#include "game/sound/sound_settings.h"
#include "game/sound/toggle_action.h"
#include "game/sound/vibrations.h"
#include "sound_fixture.h"

namespace {

using engine::audio::AudioMixer;

class SoundsTest : public testing_support::SoundTest {
  protected:
    // The sample count sets the length: Clip(2.0) fills 16000 samples at a rate of 8000, so the
    // clip lasts two seconds.
    static std::shared_ptr<engine::audio::AudioClip> Clip(double seconds) {
        return engine::audio::AudioClip::FromSamples(
            "beep", std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 8000);
    }
    size_t SoundObjects() const {
        return view_->GetGameObject().GetComponentsInChildren<rumpus::sound::SoundObject>().size();
    }
};

// Mutes are counted per reason: a second mute for "ad" needs a second unmute, and an unmute
// without a matching mute must not cancel a later mute made for another reason.
TEST_F(SoundsTest, NestedMutesEndOnlyWhenEveryReasonHasUnmutedAndNeverTouchTheSwitches) {
    struct Step {
        const char* call;  // "+reason" mutes, "-reason" unmutes
        bool mutedAfter;
    };
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"one reason", {{"+ad", true}, {"-ad", false}}},
        {"ad inside window", {{"+window", true}, {"+ad", true}, {"-ad", true}, {"-window", false}}},
        {"crossed order", {{"+ad", true}, {"+window", true}, {"-ad", true}, {"-window", false}}},
        {"same reason twice", {{"+ad", true}, {"+ad", true}, {"-ad", true}, {"-ad", false}}},
        {"stray unmute", {{"-ad", false}, {"+window", true}, {"-ad", true}, {"-window", false}}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        // Each case needs a fixture without mutes from the case before. gtest rebuilds it only
        // between tests, so the loop does it by hand.
        TearDown();
        SetUp();
        StartModule();
        for (const auto& step : steps) {
            const std::string reason = step.call + 1;
            if (step.call[0] == '+')
                sounds_->Mute(reason);
            else
                sounds_->Unmute(reason);
            EXPECT_EQ(AudioMixer::Main().Muted("Master"), step.mutedAfter) << step.call;
            EXPECT_EQ(sounds_->IsMuted(), step.mutedAfter) << step.call;
        }
        // Muting is the mixer's alone: a crash mid-advert leaves the player's switches as they were.
        EXPECT_EQ(engine::Prefs::GetString("local:music"), "True");
        EXPECT_EQ(engine::Prefs::GetString("local:sound"), "True");
        EXPECT_TRUE(sounds_->MusicEnabled());
    }
}

TEST_F(SoundsTest, ASoundLivesForItsDurationCountedFromItsDelayedStart) {
    StartModule();
    struct Case {
        const char* name;
        double delay, duration;
        double aliveAt, goneAt;  // seconds after the call
    };
    // The clip lasts 2 s and a sound ends at delay + min(duration, 2), where a negative duration
    // means the whole clip. "delayed and cut" ends at 1.0 + 0.5 = 1.5, so it is checked at 1.4 and
    // 1.6; a duration of 5.0 still ends at 2.0.
    const std::vector<Case> cases = {
        {"cut short", 0.0, 0.5, 0.4, 0.6},
        {"whole clip", 0.0, -1.0, 1.9, 2.1},
        {"longer than the clip", 0.0, 5.0, 1.9, 2.1},
        {"delayed and cut", 1.0, 0.5, 1.4, 1.6},
        {"delayed whole clip", 0.5, -1.0, 2.4, 2.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = engine::Time::UnscaledTime();
        sounds_->PlaySound(Clip(2.0), 1.0f, c.delay, 1.0f, c.duration);
        // The object exists as soon as PlaySound returns, even when the sound itself is delayed.
        // Exactly one also shows that the case before left nothing behind.
        ASSERT_EQ(SoundObjects(), 1u);
        ASSERT_TRUE(engine_->RunUntil([&] { return engine::Time::UnscaledTime() - start >= c.aliveAt; }));
        EXPECT_EQ(SoundObjects(), 1u) << "gone too early";
        ASSERT_TRUE(engine_->RunUntil([&] { return engine::Time::UnscaledTime() - start >= c.goneAt; }));
        EXPECT_EQ(SoundObjects(), 0u) << "still there";
    }
}

TEST_F(SoundsTest, WithSoundsOffNoSoundObjectIsMade) {
    StartModule();
    sounds_->SetSoundsEnabled(false);
    sounds_->PlaySound(Clip(1.0), 1.0f, 0.0, 1.0f, -1.0);
    EXPECT_EQ(SoundObjects(), 0u);
    // The sound switch takes its own mixer group down to -80 decibels and leaves the music group
    // at 0.
    EXPECT_FLOAT_EQ(Decibels("sound"), -80.0f);
    EXPECT_FLOAT_EQ(Decibels("music"), 0.0f);
}

TEST_F(SoundsTest, SwitchesPersistAcrossARestartOverTheAssetDefaults) {
    // The asset turns everything on, so a switch that reads false after the restart must have come
    // from the saved preferences.
    WriteSettings({{"musicEnabled", true}, {"soundEnabled", true}, {"vibrationsEnabled", true}});
    StartModule();
    EXPECT_EQ(engine::Prefs::GetString("local:vibrations"), "True") << "a fresh install stores the defaults";
    sounds_->SetMusicEnabled(false);
    injector_->Get<rumpus::sound::IVibrations>()->SetEnabled(false);
    ASSERT_TRUE(engine::Prefs::Save());

    // The next run: a new engine and mixer, the preferences read again from the file.
    AudioMixer::Main().Reset();
    // The engine, content root, scene and view are built one by one here, without going through
    // SetUp. As the mixer has just been reset too, the -80 decibels expected below must be set
    // again from the stored switch during the new start.
    TearDown();
    engine_ = std::make_unique<engine::Engine>();
    engine::Resources::SetRoot(content_);
    engine_->Scenes().CreateScene("Loader");
    view_ = &engine::GameObject::Create("Sounds").AddComponent<rumpus::sound::SoundsView>();
    StartModule();
    EXPECT_FALSE(sounds_->MusicEnabled());
    EXPECT_TRUE(sounds_->SoundsEnabled());
    EXPECT_FALSE(injector_->Get<rumpus::sound::IVibrations>()->Enabled());
    EXPECT_FLOAT_EQ(Decibels("music"), -80.0f) << "off from the start";
    EXPECT_FLOAT_EQ(Decibels("sound"), 0.0f);
}

}  // namespace

namespace {

class SettingTogglesTest : public testing_support::SoundTest {};

TEST_F(SettingTogglesTest, ATickedInvertedToggleMeansTheSettingIsOffAndEachChangeIsAnnounced) {
    StartModule();
    auto vibrations = injector_->Get<rumpus::sound::IVibrations>();
    struct Case {
        const char* name;
        std::function<rumpus::sound::ToggleAction&(engine::GameObject&)> add;
        std::function<bool()> setting;
    };
    const std::vector<Case> cases = {
        {"Music",
         [](auto& o) -> rumpus::sound::ToggleAction& {
             // The word template is required because o has a deduced type here; without it the <
             // would be parsed as less-than.
             return o.template AddComponent<rumpus::sound::MusicToggle>();
         },
         [&] { return sounds_->MusicEnabled(); }},
        {"Sounds",
         [](auto& o) -> rumpus::sound::ToggleAction& {
             return o.template AddComponent<rumpus::sound::SoundToggle>();
         },
         [&] { return sounds_->SoundsEnabled(); }},
        {"Vibrations",
         [](auto& o) -> rumpus::sound::ToggleAction& {
             return o.template AddComponent<rumpus::sound::VibroToggle>();
         },
         [&] { return vibrations->Enabled(); }},
    };
    std::vector<std::pair<std::string, bool>> announced;
    auto listening = injector_->Get<rumpus::sound::SettingsChanged>()->AddListener(
        [&](std::string name, bool value) { announced.emplace_back(name, value); });
    for (const auto& c : cases)
        for (bool inverted : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inverted ? " inverted" : " plain"));
            auto& object = engine::GameObject::Create(c.name);
            auto& toggle = object.AddComponent<engine::ui::Toggle>();
            auto& action = c.add(object);
            // Set before injection, since the toggle is expected to show the setting as soon as
            // injection is done.
            action.inverted = inverted;
            injector_->InjectInto(action);
            ASSERT_TRUE(c.setting());
            EXPECT_EQ(toggle.IsOn(), !inverted) << "shows the setting";
            // Drops whatever was announced while the toggle took on its first state, so only the
            // flip counts. For inverted Music the toggle starts unticked, the flip ticks it,
            // MusicEnabled turns false and {"Music", false} is announced.
            announced.clear();
            toggle.SetIsOn(!toggle.IsOn());  // the player flips it
            EXPECT_FALSE(c.setting());
            EXPECT_EQ(announced, (std::vector<std::pair<std::string, bool>>{{c.name, false}}));
            // Flipping back restores the setting, which the next pass requires to be on at its
            // start.
            toggle.SetIsOn(!toggle.IsOn());
            EXPECT_TRUE(c.setting());
            engine::GameObject::Destroy(object);
        }
}

}  // namespace

namespace {

// The packaged set: every clip the debug page lists decodes, and the settings name real clips.
TEST(SoundContent, PackagedClipsLoadAndTheSettingsNameThem) {
    const auto clips = rumpus::sound::SoundDebugView::Clips();
    for (const char* expected : {"Audio/tap", "Audio/kick", "Audio/kick_2", "Audio/kick_3", "Audio/hit",
                                 "Audio/hit_2", "Audio/break_1", "Audio/break_2", "Audio/slowmo", "Audio/win",
                                 "Audio/lose", "Audio/coin", "Audio/theme", "Audio/level_music"})
        EXPECT_NE(std::find(clips.begin(), clips.end(), expected), clips.end()) << expected;
    EXPECT_EQ(std::find(clips.begin(), clips.end(), "Audio/SoundObject"), clips.end())
        << "a template is no clip";
    // Goes through every listed clip, not only the names above, so a newly added file that fails
    // to decode or is nearly empty is caught here too.
    for (const auto& clip : clips) EXPECT_GT(engine::audio::AudioClip::Load(clip)->Length(), 0.05) << clip;
    auto settings =
        engine::Resources::RequireJson("Settings/SoundSettingsData").get<rumpus::sound::SoundSettingsData>();
    EXPECT_TRUE(engine::Resources::Exists(settings.music.clip));
    EXPECT_TRUE(engine::Resources::Exists(settings.tap.clip));
}

}  // namespace

namespace {

class ThemeTest : public testing_support::SoundTest {};

TEST_F(ThemeTest, TheThemePlaysOnTheMusicSourceWhenTheGameSceneHasLoaded) {
    CopyPackagedContent("Audio");
    WriteSettings({{"music", {{"clip", "Audio/theme"}, {"volume", 0.5}}}});
    StartModule();
    ioc::Signal<> gameSceneLoaded;
    // Listening alone must not start the theme; it begins with the dispatch below.
    injector_->Get<rumpus::sound::GameSounds>()->ListenForGameScene(gameSceneLoaded);
    auto& source = view_->Source();
    EXPECT_FALSE(source.IsPlaying());
    gameSceneLoaded.Dispatch();
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_NE(source.clip, nullptr);
    EXPECT_EQ(source.clip->Name(), "Audio/theme");
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_TRUE(source.loop);
    EXPECT_EQ(source.outputGroup, "Music") << "the music switch decides whether it is heard";
}

}  // namespace
