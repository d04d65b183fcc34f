/*
 * Connects an entity's death signal to one visual effect. Load fills the processor list, Start
 * settles the entity and subscribes, and the killing hit then selects which processor runs. A
 * death that no processor takes only leaves a warning in the log.
 */
#include "game/gameplay/character/hits/entity_death.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"

namespace rumpus::gameplay::character {

DeathProcessor* EntityDeath::ChooseProcessor(const HitInfo& hit) const {
    // Refs that no longer give an object are skipped. A processor with Kick and Slice (4 + 32 =
    // 36) takes a Kick hit, since 36 & 4 is not zero, but not a Frost hit, since 36 & 16 is zero.
    for (const auto& ref : processors)
        if (DeathProcessor* p = ref.Get(); p && p->CanProcess(hit)) return p;
    return nullptr;
}

void EntityDeath::Start() {
    if (!entity) entity = GetComponentInParent<Entity>();
    if (!entity) {
        engine::Log::Warning("EntityDeath on '{}' has no entity: no death effect will play",
                             GetGameObject().Name());
        return;
    }
    deathConnection_ = entity->OnDeath().AddListener([this](const HitInfo& hit) { OnEntityDied(hit); });
}

// The listener holds a plain pointer to this component, so it must be gone before the component
// is.
void EntityDeath::OnDestroy() { deathConnection_.Disconnect(); }

void EntityDeath::OnEntityDied(const HitInfo& hit) {
    Entity* dead = entity.Get();
    DeathProcessor* processor = ChooseProcessor(hit);
    if (!dead) return;
    if (!processor) {
        // The processor list is meant to cover every kind that can kill; this one shows no effect.
        engine::Log::Warning("No death processor of '{}' takes damage type {}", GetGameObject().Name(),
                             DamageTypeText(hit.damageType));
        return;
    }
    processor->Process(*dead, hit);
}

void EntityDeath::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    if (auto it = fields.find("entity"); it != fields.end() && it->is_string())
        entity = ctx.Require(it->get<std::string>()).GetComponent<Entity>();
    if (auto it = fields.find("processors"); it != fields.end()) {
        // The authored list replaces the old one. A processor reached through two paths is kept
        // once, at its first place, because list order decides which effect wins.
        processors.clear();
        for (const auto& path : *it)
            for (DeathProcessor* p : ctx.Require(path.get<std::string>()).GetComponents<DeathProcessor>())
                if (std::find(processors.begin(), processors.end(), engine::Ref<DeathProcessor>(p)) ==
                    processors.end())
                    processors.emplace_back(p);
    }
}

}  // namespace rumpus::gameplay::character
