// The character's hands: holding, firing and throwing away the gun.
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/gameplay/character/movement/character.h"

namespace rumpus::gameplay::character {

hands::ICharacterHands* Character::Hands() const {
    return dynamic_cast<hands::ICharacterHands*>(hands_.Get());
}

bool Character::HasTargetToShoot() const {
    auto* hands = Hands();
    return hands && hands->HasTargetInRange();
}

void Character::Fire() {
    auto* hands = Hands();
    if (!hands || !hands->CanAttack()) return;
    statistic_->SetShootAmount(statistic_->ShootAmount() + 1);
    hands->Attack();
}

void Character::SetHands(hands::ICharacterHands& hands, hands::HandsType type) {
    Discard(hands_);
    auto& component = hands.AsComponent();
    engine::Transform* parent = handsParent_.Get();
    component.GetTransform().SetParent(parent ? parent : &GetTransform(), false);
    hands_ = &component;
    lastHands_ = type;
    uselessListener_ = hands.OnWeaponBecomeUseless.AddListener([this] { OnWeaponBecameUseless(); });
    OnWeaponChanged.Raise("Character.OnWeaponChanged", true);
}

void Character::RemoveHands() {
    Discard(hands_);
    Discard(spent_);
}

// Switched off first, so their gun's burst and their throw end now, not at the frame's end.
void Character::Discard(engine::Ref<engine::Component>& hands) {
    if (auto* component = hands.Get()) {
        component->GetGameObject().SetActive(false);
        engine::GameObject::Destroy(component->GetGameObject());
    }
    hands = {};
}

void Character::OnWeaponBecameUseless() {
    auto* hands = Hands();
    if (!hands) return;
    hands->OnWeaponBecomeUseless.RemoveListener(uselessListener_);
    // Spent hands count as none from now on: ammunition picked during the throw brings new ones.
    Discard(spent_);
    spent_ = hands_;
    hands_ = {};
    OnWeaponChanged.Raise("Character.OnWeaponChanged", false);
    ThrowSpent(spent_).Forget("Character throws the spent gun");
}

engine::Task<> Character::ThrowSpent(engine::Ref<engine::Component> spent) {
    engine::Ref<Character> self(this);
    try {
        // Never injected, the character has no runner for the gun's flight: the gun stays.
        if (auto* hands = dynamic_cast<hands::ICharacterHands*>(spent.Get()); hands && routines_)
            co_await hands->Throw(*routines_);
    } catch (const engine::TaskCancelled&) {
        // The hands were taken away (or the character is gone) during the throw: nothing to remove.
    }
    if (!self) co_return;
    if (spent_ == spent) Discard(spent_);
}

}  // namespace rumpus::gameplay::character
