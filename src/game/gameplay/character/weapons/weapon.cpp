#include "game/gameplay/character/weapons/weapon.h"

#include "engine/core/engine.h"
#include "engine/core/field_table.h"

namespace rumpus::gameplay::weapons {

void Weapon::StopAttack() {
    OnAttackEnd();
    engine::Engine::Current().Routines().StopAllOf(engine::Ref<engine::Object>(this));
}

engine::RoutineHandle Weapon::Run(engine::Routine routine, const char* origin) {
    return engine::Engine::Current().Routines().Start(std::move(routine), engine::Ref<engine::Object>(this),
                                                      origin);
}

void Weapon::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<Weapon> table{{"weaponType", &Weapon::type},
                                                  {"weaponClass", &Weapon::weaponClass},
                                                  {"attackRange", &Weapon::attackRange},
                                                  {"timeBetweenAttacks", &Weapon::timeBetweenAttacks}};
    table.Read(fields, *this);
}

}  // namespace rumpus::gameplay::weapons
