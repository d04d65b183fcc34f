/*
 * Joins a foot kick to a chain of lightning that hops between targets. Kick makes the foot live
 * and hangs Shoot and the switch-off on the clip's events; Shoot starts Chain as a routine, which
 * strikes the nearest target around its current start, moves the start there and waits. Foot and
 * chain run independently: the foot's state decides whether a new kick may begin, and chain_ lets
 * a new shot replace a chain still running.
 */
#include "game/gameplay/character/legs/lightning_character_leg.h"

#include <algorithm>

#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "game/core/helpers/object_fields.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

void LightningCharacterLeg::Inject(ioc::Resolver& r) {
    FootCharacterLeg::Inject(r);
    targets_ = r.Get<ILegTargets>();
}

bool LightningCharacterLeg::HasTarget() const {
    // Range is measured from the leg here, while the chain's first search starts at the
    // lightning's object.
    return targets_ && !targets_->TargetsWithin(GetTransform(), attackRange).empty();
}

std::vector<Entity*> LightningCharacterLeg::TargetsByDistance(const engine::Transform& from) const {
    const glm::vec3 point = from.Position();
    auto targets = targets_ ? targets_->TargetsWithin(from, attackRange) : std::vector<Entity*>{};
    // Squared lengths sort in the same order as real ones and need no root: an offset of (3, 0, 4)
    // gives 25, not 5.
    auto squared = [&](const Entity* e) {
        const glm::vec3 d = e->GetTransform().Position() - point;
        return glm::dot(d, d);
    };
    std::stable_sort(targets.begin(), targets.end(),
                     [&](const Entity* a, const Entity* b) { return squared(a) < squared(b); });
    return targets;
}

void LightningCharacterLeg::Kick() {
    if (!CanKick()) return;
    SetFootLive(true);
    // Handlers go on a copy, so the stored kick does not gather another pair with each tap.
    auto play = kick;
    play.events.Add("Shoot", [this] { Shoot(); });
    play.events.AddEnd([this] { SetFootLive(false); });
    auto* animator = Animator();
    if (!animator || !play.clip) {
        // Nothing to wait for: the shot and the end come at once.
        Shoot();
        SetFootLive(false);
        return;
    }
    play.fade = 0.1f;
    play.start = engine::anim::StartMode::Restart;
    animator->Play(play, layer);
}

void LightningCharacterLeg::Shoot() {
    auto* lightning = lightning_.Get();
    if (!lightning) {
        engine::Log::Error("LightningCharacterLeg on {} has no lightning", GetGameObject().Name());
        return;
    }
    auto& routines = Routines();
    // Without this stop, a second shot during a long chain would leave two chains striking side by
    // side.
    if (chain_ && routines.IsRunning(chain_)) routines.Stop(chain_);
    chain_ = routines.Start(Chain(&lightning->GetTransform()), engine::Ref<engine::Object>(this),
                            "LightningCharacterLeg chain");
}

engine::Routine LightningCharacterLeg::Chain(engine::Ref<engine::Transform> from) {
    float offset = 0.0f;
    for (int links = 0; links < maxLinks; ++links) {
        auto* lightning = lightning_.Get();
        // The one struck last is gone (its death took it away): nobody to go on from.
        auto* start = from.Get();
        if (!lightning || !start) co_return;
        const auto targets = TargetsByDistance(*start);
        if (targets.empty()) co_return;
        // A struck target that is still listed lies at distance 0 from its own position, so it
        // sorts to the front and is struck again, until it drops off the list or the links run
        // out.
        Entity& target = *targets.front();
        lightning->Fire(start->Position(), target, offset);
        // Tested after the strike, so an immune target still gets the bolt and the hit, and only
        // then ends the chain.
        if (Overlaps(target.immune, DamageType::Lightning)) co_return;
        from = &target.GetTransform();
        // The first bolt leaves at the lightning's own height; later ones leave 2 units above the
        // last target, where the bolt before arrived.
        offset = 2.0f;
        co_await engine::WaitSeconds{timeBetweenAttacks};
        // The leg may be switched off during the wait, and then no further link is struck.
        if (!IsActiveAndEnabled()) co_return;
    }
}

void LightningCharacterLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    FootCharacterLeg::Load(fields, ctx);
    static const engine::FieldTable<LightningCharacterLeg> table{
        {"attackRange", &LightningCharacterLeg::attackRange},
        {"timeBetweenAttacks", &LightningCharacterLeg::timeBetweenAttacks},
        {"maxLinks", &LightningCharacterLeg::maxLinks}};
    table.Read(fields, *this);
    lightning_ = core::ReadObjectField<Lightning>(fields, "lightning", ctx, *this);
}

}  // namespace rumpus::gameplay::character
