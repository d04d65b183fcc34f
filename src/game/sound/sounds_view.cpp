/*
 * Sets up the mixer groups and the theme's looping source from the names read out of the template.
 * Load has to come before Awake, because Awake registers whatever names the fields hold at that
 * moment.
 */
#include "game/sound/sounds_view.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"

namespace rumpus::sound {

void SoundsView::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Component::Load(fields, ctx);
    static const engine::FieldTable<SoundsView> table{{"musicGroup", &SoundsView::musicGroup},
                                                      {"soundGroup", &SoundsView::soundGroup},
                                                      {"soundPrefab", &SoundsView::soundPrefab}};
    table.Read(fields, *this);
}

void SoundsView::Awake() {
    auto& mixer = engine::audio::AudioMixer::Main();
    mixer.AddGroup(musicGroup);
    mixer.AddGroup(soundGroup);
    // Sounds sets these two parameters by the same fixed names; only the group behind each can be
    // configured.
    mixer.ExposeParameter("music", musicGroup);
    mixer.ExposeParameter("sound", soundGroup);
    auto& source = Source();
    source.outputGroup = musicGroup;
    source.loop = true;
    if (!GetTransform().Parent()) engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

// Adds the source on first use, so Awake and PlayTheme get the same one whichever asks first.
engine::audio::AudioSource& SoundsView::Source() {
    return GetGameObject().AddOrGetComponent<engine::audio::AudioSource>();
}

}  // namespace rumpus::sound
