/*
 * Opens sound output through SDL and SDL_mixer, and stays usable but silent when either fails to
 * start. The newest device becomes the current one, silent or not, and its destructor puts the
 * previous one back, so nested devices must be destroyed in reverse order.
 */
#include "engine/audio/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/log/log.h"
#include "engine/platform/sdl_subsystem.h"

namespace engine::audio {
namespace {
AudioDevice* current = nullptr;
}

struct AudioDevice::Subsystem {
    platform::SdlSubsystem audio{SDL_INIT_AUDIO};
};

AudioDevice::AudioDevice(bool dummy) : previous_(current) {
    // The hint has to be set before the subsystem starts, because that is when SDL picks its
    // driver.
    if (dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    try {
        subsystem_ = std::make_unique<Subsystem>();
    } catch (const std::exception& e) {
        Log::Warning("Audio: {}; running silent", e.what());
    }
    if (subsystem_) {
        Mix_Init(MIX_INIT_OGG);
        // The dummy driver's thread sleeps a whole buffer at a time and closing waits for it:
        // small buffers keep a headless run from idling at exit.
        const int chunk = dummy ? 256 : 1024;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, chunk) == 0) {
            open_ = true;
            Uint16 format = 0;
            // The device may differ from what was requested; AudioClip computes lengths and
            // resamples with these actual figures.
            Mix_QuerySpec(&frequency_, &format, &channels_);
            voices_ = Mix_AllocateChannels(voices_);
            Log::Info("Audio: {} Hz, {} channels, driver {}", frequency_, channels_, DriverName());
        } else {
            Log::Warning("Audio: cannot open the device ({}); running silent", Mix_GetError());
        }
    }
    current = this;
}

AudioDevice::~AudioDevice() {
    // Playback stops before the mixer closes, and the SDL subsystem goes last because the mixer
    // runs on it.
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    Mix_Quit();
    subsystem_.reset();
    if (current == this) current = previous_;
}

AudioDevice* AudioDevice::Current() { return current; }

std::string AudioDevice::DriverName() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "none";
}

}  // namespace engine::audio
