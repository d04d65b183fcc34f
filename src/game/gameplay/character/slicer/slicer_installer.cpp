/*
 * Makes SliceProcessor known to the engine's registry under its own name; no object is created
 * here.
 */
#include "game/gameplay/character/slicer/slicer_installer.h"

#include "engine/core/registry.h"
#include "game/gameplay/character/slicer/slice_processor.h"

namespace rumpus::gameplay::character {

void SlicerInstaller::RegisterComponents() {
    using engine::Registry;
    Registry::Register<SliceProcessor>("SliceProcessor");
}

}  // namespace rumpus::gameplay::character
