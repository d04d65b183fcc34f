/*
 * Points of interest join a focus scope while they are worth looking at and leave it afterwards.
 * TriggerPoi follows the callbacks of a TriggerSource, and DistanceToPlayerPoi looks at its enemy
 * on each update; both go through Registrate and Unregistrate of the base. Load must run before
 * ViewStarted, which uses the objects that the fields named.
 */
#include "game/gameplay/world/level/poi.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/level/poi_scope.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world {

void Poi::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    target_ = core::ReadObjectField<engine::Transform>(fields, "target", ctx, *this);
    engine::ReadField(fields, "delayMultiplier", delayMultiplier_);
}

PoiScope* Poi::Scope() {
    // Resolving the scope may throw; the warning and the null let Registrate go on to raise its
    // event.
    try {
        return &scope_.Value();
    } catch (const std::exception& e) {
        engine::Log::Warning("'{}' has no focus scope to register with: {}", GetGameObject().Name(),
                             e.what());
        return nullptr;
    }
}

void Poi::Registrate() {
    if (auto* scope = Scope()) scope->Registrate(*this);
    // Raised on each call, with or without a scope, so listeners hear it again on every trigger
    // stay or update that registers.
    onRegistry_.Raise("Poi.OnRegistry", *this);
}

void Poi::Unregistrate() {
    try {
        scope_.Value().Unregistrate(*this);
    } catch (const std::exception&) {
        // No scope, or one that is gone: it holds nobody, so there is nothing to leave.
    }
}

engine::Transform& Poi::Focus() const {
    auto* target = target_.Get();
    return target ? *target : GetTransform();
}

void SimplePoi::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Poi::Load(fields, ctx);
    engine::ReadField(fields, "priority", priority_);
}

void TriggerPoi::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Poi::Load(fields, ctx);
    engine::ReadField(fields, "priority", priority_);
    auto* source = core::ReadObjectField<engine::Transform>(fields, "source", ctx, *this);
    // Keeps the object and not its TriggerSource, which is looked up only in ViewStarted.
    sourceObject_ = source ? &source->GetGameObject() : &GetGameObject();
}

void TriggerPoi::ViewStarted() {
    auto* object = sourceObject_.Get();
    source_ = object ? object->GetComponent<core::TriggerSource>() : nullptr;
    auto* source = source_.Get();
    if (!source) {
        engine::Log::Error("TriggerPoi on '{}' has no TriggerSource", GetGameObject().Name());
        return;
    }
    // The source may sit on another object, so the callbacks test a Ref instead of trusting a bare
    // this.
    engine::Ref<TriggerPoi> self(this);
    source->OnEnter = [self](engine::physics::Collider&) {
        if (self) self->Registrate();
    };
    // Staying registers too, so a point that left the scope comes back while something is still
    // inside.
    source->OnStay = source->OnEnter;
    source->OnExit = [self](engine::physics::Collider&) {
        if (self) self->Unregistrate();
    };
}

void TriggerPoi::OnDestroy() {
    if (auto* source = source_.Get()) source->OnEnter = source->OnStay = source->OnExit = nullptr;
    Poi::OnDestroy();
}

void DistanceToPlayerPoi::Inject(ioc::Resolver& r) {
    Poi::Inject(r);
    levelView_ = r.Get<ILevelViewProvider>();
}

void DistanceToPlayerPoi::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Poi::Load(fields, ctx);
    engine::ReadField(fields, "distanceCoef", distanceCoef_);
    engine::ReadField(fields, "canGoOutOfSight", canGoOutOfSight_);
    // Update divides by this value; the negated test also rejects NaN.
    if (!(distanceCoef_ > 0.0f)) throw engine::FieldError("distanceCoef must be above 0");
}

void DistanceToPlayerPoi::ViewStarted() {
    auto* enemy = GetComponentInParent<enemies::Enemy>();
    enemy_ = enemy;
    if (!enemy) {
        engine::Log::Error("DistanceToPlayerPoi on '{}' has no enemy above it", GetGameObject().Name());
        return;
    }
    engine::Ref<DistanceToPlayerPoi> self(this);
    // A dead enemy is no sight worth turning to: its point leaves in the same step, not when its
    // object is switched off later.
    auto* entity = enemy->GetEntity();
    if (!entity) return;
    death_ = entity->OnDeath().AddListener([self](const character::HitInfo&) {
        if (!self) return;
        // Set before leaving, because Update would otherwise register the point again while the
        // enemy is still visible.
        self->enemyDead_ = true;
        self->Unregistrate();
    });
}

void DistanceToPlayerPoi::Update() {
    auto* enemy = enemy_.Get();
    auto* level = levelView_ ? levelView_->Level() : nullptr;
    auto* character = level ? level->Character() : nullptr;
    if (!enemy || !character || enemyDead_) return;
    const float d = glm::length(GetTransform().Position() - character->GetTransform().Position());
    // Out of sight, the point leaves only if canGoOutOfSight_ is set; otherwise it stays as it
    // was.
    if (enemy->IsTargetVisible())
        Registrate();
    else if (canGoOutOfSight_)
        Unregistrate();
    // Grows with distance: 6 units away with a coefficient of 2 gives 3.
    priority_ = d / distanceCoef_;
}

void DistanceToPlayerPoi::OnDisable() { Unregistrate(); }

void DistanceToPlayerPoi::OnDestroy() {
    death_ = {};
    Poi::OnDestroy();
}

}  // namespace rumpus::gameplay::world
