/*
 * Routines started through Run carry the weapon as their owner, so StopAttack can end them all
 * without keeping a single handle. Inject has to supply the runner before the first attack, and
 * Routines throws if it has not. Stopping needs no runner, because switching the object off calls
 * StopAttack on a weapon that was never injected too.
 */
#include "game/gameplay/character/weapons/weapon.h"

#include <stdexcept>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::weapons {

void Weapon::Inject(ioc::Resolver& r) { routines_ = r.Get<engine::RoutineRunner>(); }

void Weapon::StopAttack() {
    // Comes before the runner check, so the end of the attack is recorded even with no routines to
    // stop.
    OnAttackEnd();
    // Never injected, it has started nothing to stop.
    if (routines_) routines_->StopAllOf(engine::Ref<engine::Object>(this));
}

engine::RoutineRunner& Weapon::Routines() const {
    if (!routines_)
        throw std::runtime_error(TypeName() + " on " + GetGameObject().Name() +
                                 " attacks before it is injected");
    return *routines_;
}

engine::RoutineHandle Weapon::Run(engine::Routine routine, const char* origin) {
    return Routines().Start(std::move(routine), engine::Ref<engine::Object>(this), origin);
}

void Weapon::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<Weapon> table{{"weaponType", &Weapon::type},
                                                  {"weaponClass", &Weapon::weaponClass},
                                                  {"attackRange", &Weapon::attackRange},
                                                  {"timeBetweenAttacks", &Weapon::timeBetweenAttacks}};
    table.Read(fields, *this);
}

}  // namespace rumpus::gameplay::weapons
