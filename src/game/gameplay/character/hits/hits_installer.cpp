/*
 * Registers the component types of this module under the names given as strings. DeathProcessor
 * itself is not among them: its Process is pure virtual, so only a derived effect can be created.
 */
#include "game/gameplay/character/hits/hits_installer.h"

#include "engine/core/registry.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/hits/entity_collision.h"
#include "game/gameplay/character/hits/entity_death.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/hits/pushable.h"

namespace rumpus::gameplay::character {

void HitsInstaller::RegisterComponents() {
    using engine::Registry;
    Registry::Register<Entity>("Entity");
    Registry::Register<EntityDeath>("EntityDeath");
    Registry::Register<HitTrigger>("HitTrigger");
    Registry::Register<EntityCollision>("EntityCollision");
    Registry::Register<Pushable>("Pushable");
}

}  // namespace rumpus::gameplay::character
