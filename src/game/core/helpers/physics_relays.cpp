/*
 * Checks each relay once, at Awake, for the collider it depends on, and warns if there is none.
 */
#include "game/core/helpers/physics_relays.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/components/collider_component.h"

namespace rumpus::core {
namespace {
// The relay stays usable after the warning; a collider added later does not take it back.
void RequireCollider(engine::Component& relay) {
    if (!relay.GetComponent<engine::physics::Collider>())
        engine::Log::Warning("{} on '{}' has no collider on its object: it will never be called",
                             relay.TypeName(), relay.GetGameObject().Name());
}
}  // namespace

void TriggerSource::Awake() { RequireCollider(*this); }
void CollisionSource::Awake() { RequireCollider(*this); }

}  // namespace rumpus::core
