/*
 * Ties each component type of the level to the name under which the registry knows it, so a
 * renamed string must be renamed wherever that name is used.
 */
#include "game/gameplay/world/level/register_components.h"

#include "engine/core/registry.h"
#include "game/gameplay/world/level/poi.h"
#include "game/gameplay/world/level/poi_scope.h"
#include "game/gameplay/world/level/room_collider.h"
#include "game/gameplay/world/level/room_ordering.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world {

void RegisterLevelComponents() {
    using engine::Registry;
    Registry::Register<RumpusLevel>("RumpusLevel");
    Registry::Register<RoomOrdering>("RoomOrdering");
    Registry::Register<RoomCollider>("RoomCollider");
    Registry::Register<Door>("Door");
    // Poi itself has no entry: it is abstract and cannot be created, unlike its three kinds here.
    Registry::Register<SimplePoi>("SimplePoi");
    Registry::Register<TriggerPoi>("TriggerPoi");
    Registry::Register<DistanceToPlayerPoi>("DistanceToPlayerPoi");
    Registry::Register<PoiScope>("PoiScope");
}

}  // namespace rumpus::gameplay::world
