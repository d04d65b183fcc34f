/*
 * Destroys the whole game object, not just this component, without looking at what entered.
 */
#include "game/gameplay/world/props/destroy_trigger.h"

#include "engine/core/game_object.h"

namespace rumpus::gameplay::world::props {

void DestroyTrigger::OnTriggerEnter(engine::physics::Collider&) {
    engine::GameObject::Destroy(GetGameObject());
}

}  // namespace rumpus::gameplay::world::props
