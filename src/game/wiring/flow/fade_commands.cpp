/*
 * Runs fades on the scene's fader, retaining the command until the fade's callback releases it.
 */
#include "game/wiring/flow/fade_commands.h"

#include <stdexcept>

namespace rumpus::wiring {

Fader& FaderCommand::Overlay() const {
    Fader* fader = fader_.Get();
    if (!fader) throw core::ViewGoneError("The game scene's Fader is gone: the fade cannot run");
    return *fader;
}

void FaderCommand::HoldFor(void (Fader::*fade)(Fader::Callback)) {
    Fader& fader = Overlay();
    // Retained before the fade starts, since a fade already at its end calls back at once.
    Retain();
    std::weak_ptr<FaderCommand*> self = self_;
    (fader.*fade)([self] {
        if (auto alive = self.lock()) (*alive)->Release();
    });
}

}  // namespace rumpus::wiring
