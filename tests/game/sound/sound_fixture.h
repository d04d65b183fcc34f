#pragma once
// The sound module bound into a test container over a loader scene holding the sound rig, with
// the settings asset written into the scratch content.
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "game/sound/sound_module.h"
#include "game/sound/sounds_view.h"
#include "ioc/command_binder.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace testing_support {

class SoundTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::audio::AudioMixer::Main().Reset();
        engine_->Scenes().CreateScene("Loader");
        view_ = &engine::GameObject::Create("Sounds").AddComponent<rumpus::sound::SoundsView>();
        WriteSettings({});
    }
    void TearDown() override {
        engine::audio::AudioMixer::Main().Reset();
        EngineTest::TearDown();
    }
    void WriteSettings(const nlohmann::json& data) { WriteJson("Settings/SoundSettingsData", data); }
    // A fresh container with the module bound; GameSounds made as at module start.
    void StartModule() {
        injector_ = std::make_unique<ioc::Injector>();
        commands_ = std::make_unique<ioc::CommandBinder>(*injector_);
        rumpus::sound::SoundModule module;
        module.ContextInstaller()->ExecuteAfterBind(*injector_, *commands_);
        injector_->Get<rumpus::sound::GameSounds>();
        sounds_ = injector_->Get<rumpus::sound::ISounds>();
    }
    static float Decibels(const char* parameter) {
        float db = 1.0f;
        EXPECT_TRUE(engine::audio::AudioMixer::Main().GetFloat(parameter, db)) << parameter;
        return db;
    }

    rumpus::sound::SoundsView* view_ = nullptr;
    std::unique_ptr<ioc::Injector> injector_;
    std::unique_ptr<ioc::CommandBinder> commands_;
    std::shared_ptr<rumpus::sound::ISounds> sounds_;
};

}  // namespace testing_support
