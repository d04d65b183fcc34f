/*
 * Draws the sound debug page straight from the live services: each frame reads their state into
 * local copies, and a clicked box writes its new value back.
 */
#include "game/sound/sound_debug_view.h"

#include <imgui/imgui.h>

#include "engine/audio/audio_mixer.h"
#include "engine/resources/resources.h"
#include "ioc/resolver.h"

namespace rumpus::sound {

void SoundDebugView::Inject(ioc::Resolver& r) {
    game_ = r.Get<GameSounds>();
    sounds_ = r.Get<ISounds>();
    vibrations_ = r.Get<IVibrations>();
}

std::vector<std::string> SoundDebugView::Clips() {
    std::vector<std::string> clips;
    for (auto& path : engine::Resources::List("Audio")) {
        auto file = engine::Resources::Resolve(path);
        // Content paths carry no extension, so the resolved file is what tells a wave file from
        // other assets in the folder.
        if (file && file->extension() == ".wav") clips.push_back(path);
    }
    return clips;
}

void SoundDebugView::Draw() {
    bool music = sounds_->MusicEnabled(), sound = sounds_->SoundsEnabled(), vibro = vibrations_->Enabled();
    if (ImGui::Checkbox("Music", &music)) sounds_->SetMusicEnabled(music);
    if (ImGui::Checkbox("Sounds", &sound)) sounds_->SetSoundsEnabled(sound);
    if (ImGui::Checkbox("Vibrations", &vibro)) vibrations_->SetEnabled(vibro);
    // The box shows the overall mute state, but clicking it adds or removes only the reason
    // "debug".
    bool debugMute = sounds_->IsMuted();
    if (ImGui::Checkbox("Mute (as an advert does)", &debugMute)) {
        if (debugMute)
            sounds_->Mute("debug");
        else
            sounds_->Unmute("debug");
    }
    ImGui::Separator();
    auto& mixer = engine::audio::AudioMixer::Main();
    // These are mixer group names and act on the mixer directly, apart from the player switches
    // above.
    for (const char* group : {"Music", "Sound"}) {
        bool muted = mixer.Muted(group);
        if (ImGui::Checkbox((std::string("Mute group ") + group).c_str(), &muted))
            mixer.SetMute(group, muted);
    }
    ImGui::Separator();
    // The folder is listed again on every draw; a clip is loaded only when its button is pressed.
    for (const auto& clip : Clips())
        if (ImGui::Button(clip.c_str())) game_->Play(LoadClip(clip));
}

}  // namespace rumpus::sound
