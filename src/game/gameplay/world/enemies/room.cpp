/*
 * Resolves a room's objects from its data and answers questions about them: which enemies it
 * holds, which box bounds its point of interest, and where in that box an enemy may go.
 * FindRoomBox starts from an enemy and climbs to its room; RandomPointIn then works on the box it
 * returns.
 */
#include "game/gameplay/world/enemies/room.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/core/template_loader.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {

void Room::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    auto* poi = core::ReadObjectField<engine::Transform>(fields, "poi", ctx, *this);
    poi_ = poi ? &poi->GetGameObject() : nullptr;
    auto* door = core::ReadObjectField<engine::Transform>(fields, "door", ctx, *this);
    door_ = door ? &door->GetGameObject() : nullptr;
    // Cleared first, so loading again replaces the list instead of adding to it.
    enemies_.clear();
    for (auto* enemy : core::ReadObjectList(fields, "enemies", ctx, *this)) enemies_.emplace_back(enemy);
}

// Objects that no longer exist or carry no Enemy are left out, so the result can be shorter than
// the list in the data.
std::vector<Enemy*> Room::Enemies() const {
    std::vector<Enemy*> out;
    for (const auto& object : enemies_)
        if (auto* o = object.Get())
            if (auto* enemy = o->GetComponent<Enemy>()) out.push_back(enemy);
    return out;
}

engine::physics::BoxCollider& FindRoomBox(const engine::Component& enemy) {
    const std::string who = "'" + enemy.GetGameObject().Name() + "'";
    auto* room = enemy.GetComponentInParent<Room>();
    if (!room || !room->Poi()) throw engine::TemplateError(who + " is in no room with a poi");
    // The search includes inactive objects, so a switched-off box still counts.
    auto* box = room->Poi()->GetComponentInChildren<engine::physics::BoxCollider>(true);
    if (!box) throw engine::TemplateError(who + ": its room's poi has no box collider");
    return *box;
}

glm::vec3 RandomPointIn(const engine::physics::BoxCollider& box) {
    const glm::vec3 s = box.Size();
    const glm::vec3 c = box.Center();
    // Keeps to the middle three quarters of each side: a box 8 wide gives offsets from -3 to 3,
    // leaving 1 unit free at either edge. The values are local, and TransformPoint applies the
    // box's placement.
    const float x = engine::Random::Range(-0.375f * s.x, 0.375f * s.x);
    const float z = engine::Random::Range(-0.375f * s.z, 0.375f * s.z);
    // On the box's own floor, not at height 0: a room on an upper storey keeps its points.
    return box.GetTransform().TransformPoint({c.x + x, c.y - 0.5f * s.y, c.z + z});
}

}  // namespace rumpus::gameplay::world::enemies
