/*
 * Sorts the provider's taps into first taps and ordinary taps, after asking the blockers. Tapped
 * handles each provider tap, and tapOnly_ decides both which blockers are asked and which signal
 * is raised. PostConstruct subscribes through provider_, so Inject must run first.
 */
#include "game/input/player_taps.h"

#include <algorithm>

namespace rumpus::input {

void PlayerTaps::PostConstruct() {
    tapConnection_ = provider_->OnTap().AddListener([this](glm::vec2 at) { Tapped(at); });
}

InputMode PlayerTaps::Mode() const {
    if (!provider_->IsEnabled()) return InputMode::Off;
    return tapOnly_ ? InputMode::TapOnly : InputMode::Full;
}

void PlayerTaps::SetMode(InputMode mode) {
    if (mode == InputMode::Off) {
        // tapOnly_ is left alone here; Mode() reports Off from the provider's own state.
        provider_->Disable();
        return;
    }
    tapOnly_ = mode == InputMode::TapOnly;
    provider_->Enable();
}

uint64_t PlayerTaps::AddTapBlocker(InputMode mode, TapBlocker blocker) {
    blockers_.push_back({nextBlockerId_, mode, std::move(blocker)});
    // Ids count up from 1 and are not handed out again, so a late RemoveTapBlocker does not hit a
    // newer blocker.
    return nextBlockerId_++;
}

void PlayerTaps::RemoveTapBlocker(uint64_t id) {
    std::erase_if(blockers_, [id](const Blocker& b) { return b.id == id; });
}

bool PlayerTaps::IsBlocked(glm::vec2 position) {
    const InputMode mode = tapOnly_ ? InputMode::TapOnly : InputMode::Full;
    auto blockers = blockers_;  // a blocker may remove itself
    // Stops at the first claim, so later blockers may not be asked.
    return std::any_of(blockers.begin(), blockers.end(),
                       [&](const Blocker& b) { return b.mode == mode && b.claims(position); });
}

void PlayerTaps::Tapped(glm::vec2 position) {
    if (IsBlocked(position)) return;
    if (tapOnly_) {
        onFirstTap_.Dispatch(position);
        tapOnly_ = false;  // after the listeners, as a failed start must not lose the first tap
        return;
    }
    onTap_.Dispatch(position);
}

}  // namespace rumpus::input
