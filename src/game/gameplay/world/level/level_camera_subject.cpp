/*
 * Each call walks from the view provider to the level, its character and, for model and input
 * space, the character's movement; a missing link gives null or no action.
 */
#include "game/gameplay/world/level/level_camera_subject.h"

#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world {

namespace {
character::CharacterMovement* MovementOf(ILevelViewProvider& view) {
    auto* level = view.Level();
    auto* c = level ? level->Character() : nullptr;
    return c ? c->Movement() : nullptr;
}
}  // namespace

engine::Transform* LevelCameraSubject::Root() {
    auto* level = levelView_->Level();
    auto* c = level ? level->Character() : nullptr;
    return c ? &c->GetTransform() : nullptr;
}

engine::Transform* LevelCameraSubject::Model() {
    auto* movement = MovementOf(*levelView_);
    return movement ? movement->Model() : nullptr;
}

// Without a character the space is dropped, not kept for a later level.
void LevelCameraSubject::SetInputSpace(engine::Transform* space) {
    if (auto* movement = MovementOf(*levelView_)) movement->SetInputSpace(space);
}

}  // namespace rumpus::gameplay::world
