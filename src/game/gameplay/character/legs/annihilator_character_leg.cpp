/*
 * Fires one projectile per kick, as a coroutine. KickSequence plays the shoot transition, waits,
 * calls Launch, waits again and plays the transition a second time. Launch creates the projectile
 * from its template, places it at the shoot point and throws it.
 */
#include "game/gameplay/character/legs/annihilator_character_leg.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "game/core/helpers/layer_mask_field.h"
#include "game/gameplay/character/hands/throwable.h"
#include "game/gameplay/character/legs/leg_parts.h"

namespace rumpus::gameplay::character {

bool AnnihilatorCharacterLeg::HasTarget() const {
    return SomethingAhead(*this, rayRadius, shootRange, hitMask);
}

void AnnihilatorCharacterLeg::Launch() {
    // Checked before anything is created, so a leg without a template shows no muzzle effect
    // either.
    if (throwable.empty()) {
        engine::Log::Error("AnnihilatorCharacterLeg on {} has no projectile template",
                           GetGameObject().Name());
        return;
    }
    auto& object = engine::TemplateLoader::Instantiate(throwable);
    // The position is set before Throw, so the flight starts at the shoot point.
    object.GetTransform().SetPosition(ShootPoint().Position());
    if (auto* projectile = object.GetComponent<hands::Throwable>())
        projectile->Throw(ThrowDirection(), Routines());
    else
        engine::Log::Error("The projectile template {} has no Throwable", throwable);
    PlayMuzzle();
}

// Nothing here reads the parameter, but as it is taken by value it lives in the coroutine frame
// until the sequence ends or is destroyed.
engine::Routine AnnihilatorCharacterLeg::KickSequence([[maybe_unused]] ReadyAgain ready) {
    auto* animator = LegAnimator(*this);
    co_await engine::WaitSecondsRealtime{PlayFromStart(animator, shoot, 0.01f, layer)};
    // The leg's state can change during a wait, so it is tested after each one. Before Launch a
    // failed test means no shot; after it, only the closing animation is dropped.
    if (!Armed()) co_return;
    co_await engine::WaitSecondsRealtime{delayBeforeShot};
    if (!Armed()) co_return;
    Launch();
    // Counts from the launch: with delayAfterShot 0.5 the closing animation starts about half a
    // second after the shot.
    co_await engine::WaitSecondsRealtime{delayAfterShot};
    if (!Armed()) co_return;
    co_await engine::WaitSecondsRealtime{PlayFromStart(animator, shoot, 0.01f, layer, -1.0f)};
}

void AnnihilatorCharacterLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    // The base class reads its own fields first; the lines below add only those of this leg.
    ShootingCharacterLeg::Load(fields, ctx);
    if (auto it = fields.find("shoot"); it != fields.end()) shoot = engine::anim::Transition::FromJson(*it);
    static const engine::FieldTable<AnnihilatorCharacterLeg> table{
        {"delayBeforeShot", &AnnihilatorCharacterLeg::delayBeforeShot},
        {"delayAfterShot", &AnnihilatorCharacterLeg::delayAfterShot},
        {"shootRange", &AnnihilatorCharacterLeg::shootRange},
        {"rayRadius", &AnnihilatorCharacterLeg::rayRadius},
        {"throwable", &AnnihilatorCharacterLeg::throwable}};
    table.Read(fields, *this);
    core::ReadLayerMask(fields, "hitMask", hitMask);
}

}  // namespace rumpus::gameplay::character
