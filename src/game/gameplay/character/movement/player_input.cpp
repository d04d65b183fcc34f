/*
 * Turns tap events into kicks on a Character. Inject fetches the tap source and the start signal,
 * then OnViewBound hangs two blockers and two listeners on that source, and OnDestroy takes them
 * off again. The input mode, switched by EnableOnlyTap and DisableOnlyTap, decides which blocker
 * is registered for the moment.
 */
#include "game/gameplay/character/movement/player_input.h"

#include "engine/core/game_object.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/movement/character.h"

namespace rumpus::gameplay::character {

void PlayerInput::Inject(ioc::Resolver& r) {
    InjectableView::Inject(r);
    taps_ = r.Get<input::IPlayerTaps>();
    switchingToGame_ = r.Get<levels::SwitchingToGame>();
    resolver_ = &r;
}

void PlayerInput::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    InjectableView::Load(fields, ctx);
    character_ = core::ReadObjectField<Character>(fields, "character", ctx, *this);
    // Falls back to this object's own Character when the field yields none.
    if (!character_) character_ = GetComponent<Character>();
}

bool PlayerInput::Held(bool fire) const {
    // Resolved at each tap: the HUD and the shop bind their buttons when their screens exist.
    if (fire)
        return resolver_->IsBound<input::IFireButton>() && resolver_->Get<input::IFireButton>()->IsHeld();
    return resolver_->IsBound<input::IOpenShopButton>() && resolver_->Get<input::IOpenShopButton>()->IsHeld();
}

void PlayerInput::OnViewBound() {
    using input::InputMode;
    shopBlocker_ = taps_->AddTapBlocker(InputMode::TapOnly, [this](glm::vec2) { return Held(false); });
    fireBlocker_ = taps_->AddTapBlocker(InputMode::Full, [this](glm::vec2) { return Held(true); });
    firstTap_ = taps_->OnFirstTap().AddListener([this](glm::vec2) {
        // The start signal goes out before the kick, and goes out even when there is no character
        // to kick.
        switchingToGame_->Dispatch();
        if (auto* c = character_.Get()) c->Kick();
    });
    tap_ = taps_->OnTap().AddListener([this](glm::vec2) {
        if (auto* c = character_.Get()) c->Kick();
    });
}

void PlayerInput::Unsubscribe() {
    // Without Inject there is no tap source and nothing was registered.
    if (!taps_) return;
    firstTap_.Disconnect();
    tap_.Disconnect();
    taps_->RemoveTapBlocker(shopBlocker_);
    taps_->RemoveTapBlocker(fireBlocker_);
}

void PlayerInput::OnDestroy() {
    // The callbacks capture this, so they must be gone before the object is.
    Unsubscribe();
    InjectableView::OnDestroy();
}

Character* PlayerInput::GetCharacter() const { return character_.Get(); }
void PlayerInput::SetCharacter(Character* character) { character_ = character; }

void PlayerInput::EnableOnlyTap() { taps_->SetMode(input::InputMode::TapOnly); }
void PlayerInput::DisableOnlyTap() { taps_->SetMode(input::InputMode::Full); }
bool PlayerInput::IsOnlyTap() const { return taps_ && taps_->Mode() == input::InputMode::TapOnly; }

}  // namespace rumpus::gameplay::character
