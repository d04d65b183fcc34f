#pragma once
// The scene's sound rig, in the loader scene and kept across scene loads: the music source on
// its object, the mixer groups that music and sounds play through (with their decibel
// parameters "music" and "sound"), and the template of one-shot sound objects.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace rumpus::sound {

class SoundsView final : public engine::Component {
  public:
    std::string musicGroup = "Music";
    std::string soundGroup = "Sound";
    std::string soundPrefab;  // template path; empty: a bare object with a source

    engine::audio::AudioSource& Source();

    // Fields: musicGroup, soundGroup, soundPrefab.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
};

}  // namespace rumpus::sound
