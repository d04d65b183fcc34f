/*
 * Turns a killing hit into a fracture. Process finds the geometry, and ShatterWithPush hands the
 * hit's direction and force to a FracturePushable on the geometry's object before breaking it. The
 * freeze death uses the same helper.
 */
#include "game/gameplay/character/death/fracture_processor.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "game/gameplay/character/death/fracture_pushable.h"
#include "game/gameplay/character/hits/entity.h"

namespace rumpus::gameplay::character {

engine::GameObject* ShatterWithPush(engine::fx::FractureGeometry& geometry, const glm::vec3& direction,
                                    float pushForce) {
    // Must come before Fracture, so that the listener holds this hit's values when the pieces are
    // reported.
    geometry.GetGameObject().AddOrGetComponent<FracturePushable>().Init(direction, pushForce);
    return geometry.Fracture();
}

void FractureProcessor::Process(Entity& entity, const HitInfo& hit) {
    // An object named in the fields wins; the search runs only while the reference is empty.
    if (!fracture)
        fracture = entity.GetGameObject().GetComponentInChildren<engine::fx::FractureGeometry>(true);
    if (!fracture) {
        engine::Log::Warning("'{}' has no fracture geometry: it dies without breaking",
                             entity.GetGameObject().Name());
        return;
    }
    ShatterWithPush(*fracture, hit.direction, hit.pushForce);
}

void FractureProcessor::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    DeathProcessor::Load(fields, ctx);
    if (auto it = fields.find("fracture"); it != fields.end())
        fracture = ctx.Require(it->get<std::string>()).GetComponent<engine::fx::FractureGeometry>();
}

}  // namespace rumpus::gameplay::character
