/*
 * Each object holds its flags' SDL subsystems open for its lifetime; the destructor that leaves
 * none running also shuts down SDL itself.
 */
#include "engine/platform/sdl_subsystem.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace engine::platform {

SdlSubsystem::SdlSubsystem(uint32_t flags) : flags_(flags) {
    // SDL counts InitSubSystem/QuitSubSystem pairs itself.
    if (SDL_InitSubSystem(flags) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
}

SdlSubsystem::~SdlSubsystem() {
    SDL_QuitSubSystem(flags_);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine::platform
