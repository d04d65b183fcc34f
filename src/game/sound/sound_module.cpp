/*
 * Wires the sound subsystem into the game: binds its services as singletons, registers its
 * components by name, and supplies the start-up initializer and the debug page.
 */
#include "game/sound/sound_module.h"

#include "engine/core/registry.h"
#include "game/sound/settings_changed.h"
#include "game/sound/sound_debug_view.h"
#include "game/sound/sound_object.h"
#include "game/sound/sounds_view.h"
#include "game/sound/tap_sound.h"
#include "game/sound/toggle_action.h"
#include "ioc/resolver.h"

namespace rumpus::sound {

std::shared_ptr<core::IModuleInitializer> SoundModule::LogicInitializer() {
    return std::make_shared<SoundInitializer>();
}

void SoundModule::DebugViews(ioc::Resolver& services, core::DebugPages& pages) {
    pages.Add("Sound", services.Get<SoundDebugView>());
}

// Asking for GameSounds is the whole job of this initializer; the member then keeps a reference to
// it.
void SoundInitializer::Inject(ioc::Resolver& r) { sounds_ = r.Get<GameSounds>(); }

void SoundModule::ExecuteAfterBind() {
    // Users ask for the interface, so the concrete class is named only here.
    InjectionBinder->Bind<ISounds>().To<Sounds>().AsSingleton();
    InjectionBinder->Bind<IVibrations>().To<Vibrations>().AsSingleton();
    InjectionBinder->Bind<SoundSettings>().AsSingleton();
    InjectionBinder->Bind<GameSounds>().AsSingleton();
    // One shared instance, so that whoever raises the signal and whoever listens meet on the same
    // object.
    InjectionBinder->Bind<SettingsChanged>().AsSingleton();
    InjectionBinder->Bind<SoundDebugView>().AsSingleton();
}

void SoundModule::RegisterComponents() {
    using engine::Registry;
    // The text is the name a component is registered under, so it must match the name used to look
    // it up.
    Registry::Register<SoundsView>("SoundsView");
    Registry::Register<SoundObject>("SoundObject");
    Registry::Register<TapSoundButton>("TapSoundButton");
    Registry::Register<TapSoundToggle>("TapSoundToggle");
    Registry::Register<MusicToggle>("MusicToggle");
    Registry::Register<SoundToggle>("SoundToggle");
    Registry::Register<VibroToggle>("VibroToggle");
}

}  // namespace rumpus::sound
