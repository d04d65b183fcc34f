#include "game/gameplay/character/hands/repelable.h"

#include <algorithm>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::hands {

void Repelable::TakeHit(const character::HitInfo&) {
    if (repeled_) return;
    auto* t = throwable_.Get();
    // Not yet thrown, it has no flight to turn back.
    if (!t || !t->Routines()) return;
    repeled_ = true;
    t->throwSpeed *= speedMultiplier;
    t->rotationSpeed *= speedMultiplier;
    const glm::vec3 d = t->Direction();
    // A degenerate way back (it was falling straight down) becomes the throwable's own heading.
    t->Throw(glm::vec3(-d.x, 0.1f - d.y, -d.z), *t->Routines());
}

void Repelable::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadField(fields, "speedMultiplier", speedMultiplier);
    speedMultiplier = std::max(speedMultiplier, 0.0f);
    auto* t = core::ReadObjectField<Throwable>(fields, "throwable", ctx, *this);
    throwable_ = t ? t : GetComponent<Throwable>();
}

}  // namespace rumpus::gameplay::hands
