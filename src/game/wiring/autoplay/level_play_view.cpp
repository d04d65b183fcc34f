/*
 * Answers the autoplayer's questions by reading the placed level afresh on each call. The only
 * state is the shared level provider, so a level swapped between two calls is picked up without
 * any notice. The yes-or-no queries go through CharacterOf, which lets a missing provider, level
 * or character end in a plain false. Whereabouts starts from the level itself, because it can also
 * describe a level that has no character.
 */
#include "game/wiring/autoplay/level_play_view.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "game/gameplay/world/level/room_ordering.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::wiring {

namespace {

// Gives null when any link of the chain is missing. Callers use the pointer within one query and
// look it up again for the next, since the level may have changed by then.
gameplay::character::Character* CharacterOf(const gameplay::world::ILevelViewProvider* levels) {
    auto* level = levels ? levels->Level() : nullptr;
    return level ? level->Character() : nullptr;
}

// Rounded to what is printed; a tiny negative prints as 0.00, not -0.00.
float Hundredths(float value) { return std::round(value * 100.0f) / 100.0f + 0.0f; }

}  // namespace

LevelPlayView::LevelPlayView(std::shared_ptr<gameplay::world::ILevelViewProvider> levels)
    : levels_(std::move(levels)) {}

bool LevelPlayView::HasCharacter() const { return CharacterOf(levels_.get()) != nullptr; }

bool LevelPlayView::LegCanKickATarget() const {
    auto* character = CharacterOf(levels_.get());
    auto* leg = character ? character->Leg() : nullptr;
    // An inactive leg is a stopped character's: nothing to tap for.
    return leg && leg->GetGameObject().ActiveInHierarchy() && leg->HasTarget() && leg->CanKick();
}

bool LevelPlayView::GunHasATarget() const {
    auto* character = CharacterOf(levels_.get());
    return character && character->HasWeapon() && character->HasTargetToShoot();
}

std::string LevelPlayView::Whereabouts() const {
    auto* level = levels_ ? levels_->Level() : nullptr;
    if (!level) return "no level view is placed";
    // With no entity to walk to (none left, or none chosen yet), the walk heads for the level's end.
    std::string target = "none";
    // An entity wins over the end point, and with neither the text stays "none". An entity "Crate"
    // at (1.234, 0, -0.001) reads "Crate at (1.23, 0.00, 0.00)".
    if (auto* entity = level->Target()) {
        const glm::vec3 at = entity->GetTransform().Position();
        target = fmt::format("{} at ({:.2f}, {:.2f}, {:.2f})", entity->GetGameObject().Name(),
                             Hundredths(at.x), Hundredths(at.y), Hundredths(at.z));
    } else if (auto* end = level->EndPoint())
        target = "the level's end, " + end->GetGameObject().Name();
    auto* rooms = level->Rooms();
    auto* room = rooms ? rooms->CurrentRoom() : nullptr;
    std::string text =
        fmt::format("the rails' target: {}, room: {}", target, room ? room->GetGameObject().Name() : "none");
    if (auto* character = level->Character()) {
        const glm::vec3 at = character->GetTransform().Position();
        text += fmt::format(", the character at ({:.2f}, {:.2f}, {:.2f})", Hundredths(at.x), Hundredths(at.y),
                            Hundredths(at.z));
    } else {
        text += ", no character";
    }
    return text;
}

}  // namespace rumpus::wiring
