/*
 * Passes the killing hit's point, direction and force to a Ragdoll, which makes the switch to
 * physics and the throw itself.
 */
#include "game/gameplay/character/death/ragdoll_processor.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"

namespace rumpus::gameplay::character {

void RagdollProcessor::Process(Entity&, const HitInfo& hit) {
    // The ragdoll named in the fields comes first. One found by the search is kept, so later calls
    // search again only if the reference is empty.
    if (!ragdoll) ragdoll = GetComponentInParent<Ragdoll>();
    Ragdoll* target = ragdoll.Get();
    if (!target) {
        engine::Log::Warning("RagdollProcessor on '{}' has no ragdoll to throw", GetGameObject().Name());
        return;
    }
    target->Push(hit.hitPoint, hit.direction, hit.pushForce);
}

void RagdollProcessor::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    DeathProcessor::Load(fields, ctx);
    if (auto it = fields.find("ragdoll"); it != fields.end() && it->is_string())
        ragdoll = ctx.Require(it->get<std::string>()).GetComponent<Ragdoll>();
}

}  // namespace rumpus::gameplay::character
