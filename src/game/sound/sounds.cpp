/*
 * Plays the theme on the view's own source and each one-shot on a separate object under the view.
 * The view is looked up only in PostConstruct, so it must be in an open scene by then.
 * ApplySettings must run before the switches work: until then both read as off, the setters do
 * nothing and PlaySound drops its sounds. Switches and mutes reach the mixer by separate routes, a
 * parameter for each switch and the group mute for all reasons together.
 */
#include "game/sound/sounds.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "game/sound/sound_object.h"

namespace rumpus::sound {

namespace {
constexpr float kOnDecibels = 0.0f;
constexpr float kOffDecibels = -80.0f;
}  // namespace

void Sounds::PostConstruct() {
    view_ = engine::GameObject::FindFirstInScenes<SoundsView>();
    if (!view_) engine::Log::Error("No SoundsView in the open scenes: music and sounds stay silent");
}

SoundsView* Sounds::View() { return view_.Get(); }

void Sounds::ApplyParameter(const char* parameter, bool on) {
    engine::audio::AudioMixer::Main().SetFloat(parameter, on ? kOnDecibels : kOffDecibels);
}

void Sounds::ApplySettings(bool music, bool sound) {
    music_.emplace(
        "music", [](bool on) { ApplyParameter("music", on); }, music);
    sound_.emplace(
        "sound", [](bool on) { ApplyParameter("sound", on); }, sound);
}

void Sounds::SetSoundsEnabled(bool enabled) {
    if (sound_) sound_->SetValue(enabled);
}

void Sounds::SetMusicEnabled(bool enabled) {
    if (music_) music_->SetValue(enabled);
}

// Does not ask whether music is enabled: the switch acts on the mixer parameter and not on the
// source, so turning music on later needs no second call.
void Sounds::PlayTheme(std::shared_ptr<engine::audio::AudioClip> clip, float volume) {
    auto* view = View();
    if (!view || !clip) return;
    auto& source = view->Source();
    source.clip = std::move(clip);
    source.volume = volume;
    source.Play();
}

void Sounds::PlaySound(std::shared_ptr<engine::audio::AudioClip> clip, float volume, double delay,
                       float pitch, double duration) {
    auto* view = View();
    // A sound asked for while the switch is off is dropped, not kept for later.
    if (!clip || !SoundsEnabled() || !view) return;
    engine::GameObject& object =
        view->soundPrefab.empty()
            ? engine::GameObject::Create("Sound", &view->GetTransform())
            : engine::TemplateLoader::Instantiate(view->soundPrefab, &view->GetTransform());
    auto& source = object.AddOrGetComponent<engine::audio::AudioSource>();
    source.outputGroup = view->soundGroup;
    source.loop = false;
    source.clip = clip;
    source.volume = volume;
    source.pitch = pitch;
    // Pitch changes the playback speed too: a 2 s clip at pitch 2 lasts 1 s. The floor of 0.01
    // keeps a pitch of zero from dividing by zero.
    const double length = clip->Length() / std::max(0.01f, pitch);
    // A negative duration means the whole clip and a longer one is cut to it: for a length of 1 s,
    // both -1 and 3 give 1, while 0.4 stays 0.4.
    const double seconds = duration < 0.0 || duration > length ? length : duration;
    object.AddOrGetComponent<SoundObject>().Play(seconds, delay);
}

void Sounds::Mute(const std::string& reason) {
    ++mutes_[reason];
    engine::audio::AudioMixer::Main().SetMute(kMuteGroup, true);
}

void Sounds::Unmute(const std::string& reason) {
    auto it = mutes_.find(reason);
    if (it == mutes_.end()) {
        engine::Log::Warning("Unmute for '{}' without a mute; ignored", reason);
        return;
    }
    // Entries are erased at zero, so an empty map means that no reason holds a mute. After two
    // mutes for one reason and one for another, only the third matching unmute brings the sound
    // back.
    if (--it->second == 0) mutes_.erase(it);
    if (mutes_.empty()) engine::audio::AudioMixer::Main().SetMute(kMuteGroup, false);
}

}  // namespace rumpus::sound
