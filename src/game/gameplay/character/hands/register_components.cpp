#include "game/gameplay/character/hands/register_components.h"

#include "engine/core/registry.h"
#include "game/gameplay/character/hands/repelable.h"
#include "game/gameplay/character/hands/throwable.h"

namespace rumpus::gameplay::hands {

void RegisterHandsComponents() {
    engine::Registry::Register<Throwable>("Throwable");
    engine::Registry::Register<Repelable>("Repelable");
}

}  // namespace rumpus::gameplay::hands
