/*
 * Reads a list of timed hits from JSON and deals each at most once, when a clock of unscaled frame
 * times reaches its time. Load fills the list and Update walks it on each call, while Awake
 * supplies a dependency context if there is none yet, which the component then owns.
 */
#include "game/gameplay/character/death/scripted_kills.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/core/core_installer.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/hits/processor_settings.h"

namespace rumpus::gameplay::character {
namespace {

class EffectsContext final : public ioc::Context {
  protected:
    void MapBindings() override {
        core::BindEngineServices(InjectionBinder());
        InjectionBinder().Bind<ProcessorSettings>();
    }
};

}  // namespace

ScriptedKills::~ScriptedKills() = default;

void ScriptedKills::Awake() {
    if (core::HasViewContext()) return;
    context_ = std::make_unique<EffectsContext>();
    context_->Start();
}

void ScriptedKills::Update() {
    elapsed_ += engine::Time::UnscaledDeltaTime();
    for (Kill& kill : kills) {
        if (kill.done || elapsed_ < kill.time) continue;
        // Set before the entity is looked up, so a kill whose entity is gone or refuses the hit is
        // not tried again.
        kill.done = true;
        Entity* entity = kill.entity.Get();
        if (!entity) continue;
        HitInfo hit = kill.hit;
        // Raises the damage to the entity's present health and keeps a larger one: damage 5
        // against health 80 becomes 80.
        hit.damage = std::max(hit.damage, entity->Health());
        // The offset becomes a position here, on the copy, so it follows an entity that has moved
        // since loading and the stored kill keeps its offset.
        hit.hitPoint += entity->GetTransform().Position();
        entity->TakeHit(hit);
        if (!entity->IsDead())
            engine::Log::Warning("Scripted kill of '{}' at {} s was refused", entity->GetGameObject().Name(),
                                 kill.time);
    }
}

void ScriptedKills::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    kills.clear();
    auto it = fields.find("kills");
    if (it == fields.end()) return;
    for (const auto& k : *it) {
        Kill kill;
        kill.entity = ctx.Require(k.at("entity").get<std::string>()).GetComponent<Entity>();
        engine::ReadField(k, "time", kill.time);
        if (auto type = k.find("damageType"); type != k.end())
            kill.hit.damageType = DamageTypeFromJson(*type);
        engine::ReadField(k, "pushForce", kill.hit.pushForce);
        engine::ReadVec3(k, "direction", kill.hit.direction);
        engine::ReadVec3(k, "hitPoint", kill.hit.hitPoint);
        kills.push_back(kill);
    }
}

}  // namespace rumpus::gameplay::character
