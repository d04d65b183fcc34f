/*
 * Makes a collider on the foot the striking part of a kick and measures how far it reaches. Load
 * resolves the objects; ViewStarted then hangs the collider on its bone, measures it, switches it
 * off and listens to its hit trigger. The collider's enabled flag is itself the kick state:
 * SetFootLive writes it and FootLive reads it back.
 */
#include "game/gameplay/character/legs/foot_character_leg.h"

#include "engine/async/routine.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "game/core/helpers/layer_mask_field.h"
#include "game/core/helpers/object_fields.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

void FootCharacterLeg::Inject(ioc::Resolver& r) {
    CharacterLeg::Inject(r);
    routines_ = r.Get<engine::RoutineRunner>();
}

engine::RoutineRunner& FootCharacterLeg::Routines() const {
    // Throws instead of handing back null, so callers can use the reference without a check of
    // their own.
    if (!routines_)
        throw std::runtime_error(TypeName() + " on " + GetGameObject().Name() +
                                 " kicks before it is injected");
    return *routines_;
}

void FootCharacterLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    CharacterLeg::Load(fields, ctx);
    if (auto it = fields.find("kick"); it != fields.end()) kick = engine::anim::Transition::FromJson(*it);
    engine::ReadField(fields, "layer", layer);
    core::ReadLayerMask(fields, "kickMask", kickMask);
    root_ = core::ReadObjectField<engine::Transform>(fields, "root", ctx, *this);
    collider_ = core::ReadObjectField<engine::physics::Collider>(fields, "collider", ctx, *this);
    // The trigger is looked up on the collider's own object, so a leg without a collider has none
    // either and ViewStarted logs that.
    if (auto* c = collider_.Get()) hitTrigger_ = c->GetComponent<HitTrigger>();
    engine::ReadField(fields, "colliderBone", colliderBone);
}

void FootCharacterLeg::ViewStarted() {
    auto* collider = collider_.Get();
    // The foot's trigger rides on the animated foot bone, which exists only once the model is built.
    if (collider && !colliderBone.empty()) {
        if (auto* animator = Animator()) {
            if (auto* bone = animator->FindBone(colliderBone))
                collider->GetTransform().SetParent(bone, false);
            else
                engine::Log::Error("{}: no bone {} for the foot trigger", TypeName(), colliderBone);
        }
    }
    // Measured after the reparenting, because the world bounds and position depend on the bone the
    // collider now hangs from. Without a collider the reach stays zero.
    if (collider) reach_ = MeasureReach(*collider, root_ ? *root_.Get() : GetTransform());
    SetFootLive(false);
    // The listener captures this, so its scoped connection is kept in a member and ends with the
    // leg.
    if (auto* trigger = hitTrigger_.Get())
        hitConnection_ = trigger->OnHit.AddListener([this](const std::vector<IHittable*>& h) { OnHit(h); });
    else
        engine::Log::Error("{} on {} has no hit trigger on its collider", TypeName(), GetGameObject().Name());
    FootReady();
}

bool FootCharacterLeg::HasTarget() const {
    return SomethingAhead(*this, reach_.radius, reach_.distance, kickMask);
}

void FootCharacterLeg::SetFootLive(bool live) {
    if (auto* collider = collider_.Get()) collider->SetEnabled(live);
}

bool FootCharacterLeg::FootLive() const {
    // A missing collider reads as not live, which is why the CanKick overrides also ask for the
    // collider itself.
    auto* collider = collider_.Get();
    return collider && collider->Enabled();
}

}  // namespace rumpus::gameplay::character
