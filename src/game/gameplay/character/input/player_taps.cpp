#include "game/gameplay/character/input/player_taps.h"

#include <algorithm>

#include "engine/input/input_system.h"

namespace rumpus::gameplay::character {

void PlayerTaps::PostConstruct() {
    tapConnection_ = provider_->OnTap().AddListener([this](glm::vec2 at) { Tapped(at); });
}

InputMode PlayerTaps::Mode() const {
    if (!provider_->IsEnabled()) return InputMode::Off;
    return tapOnly_ ? InputMode::TapOnly : InputMode::Full;
}

void PlayerTaps::SetMode(InputMode mode) {
    if (mode == InputMode::Off) {
        provider_->Disable();
        return;
    }
    tapOnly_ = mode == InputMode::TapOnly;
    provider_->Enable();
}

uint64_t PlayerTaps::AddTapBlocker(TapBlocker blocker) {
    blockers_.emplace_back(nextBlockerId_, std::move(blocker));
    return nextBlockerId_++;
}

void PlayerTaps::RemoveTapBlocker(uint64_t id) {
    std::erase_if(blockers_, [id](const auto& b) { return b.first == id; });
}

bool PlayerTaps::IsBlocked(glm::vec2 position) {
    // The UI took the press (a button, a window in front of the game).
    if (auto* system = engine::input::InputSystem::Current(); system && system->PressOverUi()) return true;
    auto blockers = blockers_;  // a blocker may remove itself
    return std::any_of(blockers.begin(), blockers.end(), [&](const auto& b) { return b.second(position); });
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

}  // namespace rumpus::gameplay::character
