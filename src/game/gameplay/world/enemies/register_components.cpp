#include "game/gameplay/world/enemies/register_components.h"

#include "engine/core/registry.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/movement/path_follower.h"
#include "game/gameplay/world/enemies/room.h"

namespace rumpus::gameplay::world::enemies {

void RegisterEnemyComponents() {
    using engine::Registry;
    Registry::Register<Enemy>("Enemy");
    Registry::Register<StateMachine>("StateMachine");
    Registry::Register<PathFollower>("PathFollower");
    Registry::Register<Room>("Room");
}

}  // namespace rumpus::gameplay::world::enemies
