#include "game/gameplay/world/enemies/room.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/core/template_loader.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {

void Room::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    if (auto it = fields.find("poi"); it != fields.end()) poi_ = &ctx.Require(it->get<std::string>());
    if (auto it = fields.find("door"); it != fields.end() && !it->get<std::string>().empty())
        door_ = &ctx.Require(it->get<std::string>());
    enemies_.clear();
    if (auto it = fields.find("enemies"); it != fields.end())
        for (const auto& path : *it) enemies_.emplace_back(&ctx.Require(path.get<std::string>()));
}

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
    auto* box = room->Poi()->GetComponentInChildren<engine::physics::BoxCollider>(true);
    if (!box) throw engine::TemplateError(who + ": its room's poi has no box collider");
    return *box;
}

glm::vec3 RandomPointIn(const engine::physics::BoxCollider& box) {
    const glm::vec3 s = box.Size();
    const glm::vec3 c = box.Center();
    const float x = engine::Random::Range(-0.375f * s.x, 0.375f * s.x);
    const float z = engine::Random::Range(-0.375f * s.z, 0.375f * s.z);
    // On the box's own floor, not at height 0: a room on an upper storey keeps its points.
    return box.GetTransform().TransformPoint({c.x + x, c.y - 0.5f * s.y, c.z + z});
}

}  // namespace rumpus::gameplay::world::enemies
