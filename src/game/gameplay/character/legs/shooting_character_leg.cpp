/*
 * Gates and starts a shooting kick, and supplies the points and directions its sequence shoots
 * with. Kick clears canKick_ and hands KickSequence a ReadyAgain, whose destructor sets the flag
 * again, so a sequence never resets it by hand.
 */
#include "game/gameplay/character/legs/shooting_character_leg.h"

#include "engine/core/json_fields.h"
#include "engine/core/math_util.h"
#include "engine/log/log.h"
#include "game/core/helpers/object_fields.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

void ShootingCharacterLeg::Inject(ioc::Resolver& r) {
    CharacterLeg::Inject(r);
    routines_ = r.Get<engine::RoutineRunner>();
}

ShootingCharacterLeg::ReadyAgain::~ReadyAgain() {
    // Goes through the ref because the sequence may outlast the leg, and then there is no flag to
    // set.
    if (auto* leg = leg_.Get()) leg->canKick_ = true;
}

void ShootingCharacterLeg::Kick() {
    if (!canKick_) return;
    // Checked before canKick_ is cleared, so a tap before injection does not lock the leg.
    if (!routines_) {
        engine::Log::Error("{} on {} kicks before it is injected", TypeName(), GetGameObject().Name());
        return;
    }
    canKick_ = false;
    routines_->Start(KickSequence(ReadyAgain(*this)), engine::Ref<engine::Object>(this), TypeName());
}

const engine::Transform& ShootingCharacterLeg::Model() const {
    const engine::Transform* model = GetTransform().Parent();
    return model ? *model : GetTransform();
}

const engine::Transform& ShootingCharacterLeg::ShootPoint() const {
    const engine::Transform* point = shootPoint_.Get();
    return point ? *point : GetTransform();
}

glm::vec3 ShootingCharacterLeg::LevelDirection(const glm::vec3& direction) const {
    // Takes the first candidate with a horizontal part. An aim of (0, -3, 0) flattens to zero and
    // gives way to the model's forward; world z is the last resort.
    for (const glm::vec3& d : {direction, Model().Forward(), GetTransform().Forward()}) {
        const glm::vec3 level = engine::SafeNormalizeHorizontal(d);
        if (level != glm::vec3(0.0f)) return level;
    }
    return {0, 0, 1};
}

void ShootingCharacterLeg::PlayMuzzle() {
    if (auto* m = muzzle_.Get()) m->Play();
}

void ShootingCharacterLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    CharacterLeg::Load(fields, ctx);
    engine::ReadField(fields, "layer", layer);
    shootPoint_ = core::ReadObjectField<engine::Transform>(fields, "shootPoint", ctx, *this);
    muzzle_ = core::ReadObjectField<engine::render::ParticleSystem>(fields, "muzzle", ctx, *this);
}

}  // namespace rumpus::gameplay::character
