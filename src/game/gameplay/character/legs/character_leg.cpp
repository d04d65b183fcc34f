/*
 * Slows time when a kick's hit list holds at least one Entity, with the settings that Inject
 * stores.
 */
#include "game/gameplay/character/legs/character_leg.h"

#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/legs/slow_motion.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

void CharacterLeg::Inject(ioc::Resolver& r) { config_ = r.Get<wiring::RumpusConfig>(); }

void CharacterLeg::OnHit(const std::vector<IHittable*>& hittables) {
    bool entity = false;
    // The cast gives null for other kinds of hittable, so one entity in a mixed list is enough.
    for (auto* h : hittables) entity = entity || dynamic_cast<Entity*>(h) != nullptr;
    if (!entity || !config_) return;
    PlaySlowMotion(config_->Slowmo, engine::Ref<engine::Object>(this)).Forget("CharacterLeg slow motion");
}

}  // namespace rumpus::gameplay::character
