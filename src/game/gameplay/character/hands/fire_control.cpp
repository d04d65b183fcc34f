/*
 * Fires the current character's gun while a key is held, and offers debug keys that place
 * pickables at the character. Inject must run before PostConstruct, which starts the polling and
 * registers the keys. The character is looked up through the level at each use and not stored, so
 * a change of level or character needs no handling here.
 */
#include "game/gameplay/character/hands/fire_control.h"

#include "engine/input/keyboard.h"
#include "engine/log/log.h"
#include "game/gameplay/character/hands/hands_settings.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "game/input/i_debug_hot_keys.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::hands {

void FireControl::Inject(ioc::Resolver& r) {
    levels_ = r.Get<world::ILevelViewProvider>();
    // Hot keys are optional: without them the polling still runs and only the registrations are
    // skipped.
    if (r.IsBound<input::IDebugHotKeys>()) hotKeys_ = r.Get<input::IDebugHotKeys>();
    scheduler_ = r.Get<core::ICoroutineProvider>();
    pickables_ = r.Get<PickableSettings>();
}

void FireControl::PostConstruct() {
    poll_ = scheduler_->PerformOnUpdate([this] { Poll(); });
    if (!hotKeys_) return;
    // The press itself is polled too: the key's action only names it on the hot-key page.
    hotKeys_->Register(kFireKey, "fire the gun (every frame while held)", [this] {
        // While the key is down Poll already fires, so the action fires only when it is run some
        // other way, and one press does not fire twice.
        if (!engine::input::Keyboard::IsDown(kFireKey)) Fire();
    });
    hotKeys_->Register("H", "put a pistol at the character", [this] { PutAtCharacter(false); });
    hotKeys_->Register("J", "put ammunition at the character", [this] { PutAtCharacter(true); });
}

FireControl::~FireControl() {
    // The polled lambda holds a bare this, so it has to be stopped before the object goes. An
    // empty poll_ means it was not started.
    if (poll_) scheduler_->StopAction(poll_);
}

character::Character* FireControl::CurrentCharacter() const {
    auto* level = levels_->Level();
    return level ? level->Character() : nullptr;
}

bool FireControl::CanFire() const {
    auto* c = CurrentCharacter();
    auto* hands = c ? c->Hands() : nullptr;
    return hands && hands->CanAttack();
}

void FireControl::Fire() {
    if (auto* c = CurrentCharacter()) c->Fire();
}

void FireControl::Poll() {
    if (engine::input::Keyboard::IsDown(kFireKey)) Fire();
}

void FireControl::PutAtCharacter(bool ammo) {
    auto* c = CurrentCharacter();
    if (!c) {
        engine::Log::Warning("No character in the level to give {} to", ammo ? "ammunition" : "a pistol");
        return;
    }
    auto& pickable =
        ammo ? pickables_->GetAmmoPickable() : pickables_->GetPickable(weapons::WeaponType::Pistol);
    pickable.GetTransform().SetPosition(c->GetTransform().Position());
}

}  // namespace rumpus::gameplay::hands
