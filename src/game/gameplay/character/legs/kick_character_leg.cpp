#include "game/gameplay/character/legs/kick_character_leg.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/components/physics_queries.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::character {

void KickCharacterLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    if (auto it = fields.find("kick"); it != fields.end()) kick = engine::anim::Transition::FromJson(*it);
    engine::ReadField(fields, "kickRandomization", kickRandomization);
    engine::ReadField(fields, "layer", layer);
    if (auto it = fields.find("kickMask"); it != fields.end() && it->is_array()) {
        kickMask = 0;
        for (const auto& name : *it) kickMask |= engine::physics::Layers::GetMask({name.get<std::string>()});
    }
    root_ = core::ReadObjectField<engine::Transform>(fields, "root", ctx, *this);
    collider_ = core::ReadObjectField<engine::physics::Collider>(fields, "collider", ctx, *this);
    if (auto* c = collider_.Get()) hitTrigger_ = c->GetComponent<HitTrigger>();
    engine::ReadField(fields, "colliderBone", colliderBone);
}

engine::anim::Animator* KickCharacterLeg::LegAnimator() const {
    if (auto* own = GetComponentInChildren<engine::anim::Animator>()) return own;
    return GetComponentInParent<engine::anim::Animator>();
}

void KickCharacterLeg::Measure() {
    auto* collider = collider_.Get();
    if (!collider) return;
    auto* root = root_ ? root_.Get() : &GetTransform();
    const auto bounds = collider->WorldBounds();
    const glm::vec3 size = bounds ? bounds->max - bounds->min : glm::vec3(0.0f);
    kickDistance_ = root->Position().y - collider->GetTransform().Position().y + size.z;
    kickRadius_ = size.x;
}

void KickCharacterLeg::ViewStarted() {
    restRotation_ = GetTransform().LocalRotation();
    // The foot's trigger rides on the animated foot bone, which exists only once the model is built.
    if (auto* collider = collider_.Get(); collider && !colliderBone.empty()) {
        if (auto* animator = LegAnimator()) {
            if (auto* bone = animator->FindBone(colliderBone))
                collider->GetTransform().SetParent(bone, false);
            else
                engine::Log::Error("KickCharacterLeg: no bone {} for the foot trigger", colliderBone);
        }
    }
    Measure();
    if (auto* collider = collider_.Get()) collider->SetEnabled(false);
    if (auto* trigger = hitTrigger_.Get())
        hitConnection_ = trigger->OnHit.AddListener([this](const std::vector<IHittable*>& h) { OnHit(h); });
    else
        engine::Log::Error("KickCharacterLeg on {} has no hit trigger on its collider",
                           GetGameObject().Name());
}

float KickCharacterLeg::KickTime() const { return kick.clip ? kick.clip->length : 0.0f; }

bool KickCharacterLeg::CanKick() const {
    auto* collider = collider_.Get();
    return collider && !collider->Enabled();
}

bool KickCharacterLeg::HasTarget() const {
    auto* parent = GetTransform().Parent();
    if (!parent) return false;
    const glm::vec3 origin = parent->Position() + glm::vec3(0, 2, 0);
    return engine::physics::SphereCast(origin, kickRadius_, parent->Forward(), kickDistance_, kickMask)
        .has_value();
}

void KickCharacterLeg::Kick() {
    auto* collider = collider_.Get();
    if (!collider) return;
    collider->SetEnabled(true);
    KickPerformed();
    auto draw = [this] { return glm::radians(2.0f * (engine::Random::Value() - 0.5f) * kickRandomization); };
    const float x = draw(), y = draw(), z = draw();
    GetTransform().SetLocalRotation(restRotation_ * glm::quat(glm::vec3(x, y, z)));
    double duration = 0.0;
    if (auto* animator = LegAnimator(); animator && kick.clip) {
        auto play = kick;
        play.fade = 0.1f;
        play.speed = -std::abs(kick.speed == 0.0f ? 1.0f : kick.speed);
        play.start = engine::anim::StartMode::Restart;
        duration = animator->Play(play, layer).Duration();
    }
    auto& routines = engine::Engine::Current().Routines();
    if (switchOff_ && routines.IsRunning(switchOff_)) routines.Stop(switchOff_);
    switchOff_ =
        routines.Start(SwitchOffAfter(duration), engine::Ref<engine::Object>(this), "KickCharacterLeg");
}

engine::Routine KickCharacterLeg::SwitchOffAfter(double seconds) {
    co_await engine::WaitSeconds{seconds};
    if (auto* collider = collider_.Get()) collider->SetEnabled(false);
}

}  // namespace rumpus::gameplay::character
