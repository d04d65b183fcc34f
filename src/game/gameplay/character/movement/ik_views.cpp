/*
 * Feeds a humanoid inverse-kinematics pass with look and limb targets. IKAnimancer looks for the
 * HumanoidIK below it once, at start, and listens to its passes; on each pass it calls the look
 * view and the two hand views, which write their weights and their target's current pose into it.
 * Load fills the references and weights, and the Set methods swap targets at run time for the next
 * pass to pick up.
 */
#include "game/gameplay/character/movement/ik_views.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::character {

void TargetedIKView::LoadTarget(const nlohmann::json& fields, engine::LoadContext& ctx) {
    target_ = core::ReadObjectField<engine::Transform>(fields, "target", ctx, *this);
}

void LookIKAnimancer::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<LookIKAnimancer> table{{"weight", &LookIKAnimancer::weight},
                                                           {"bodyWeight", &LookIKAnimancer::bodyWeight},
                                                           {"headWeight", &LookIKAnimancer::headWeight},
                                                           {"eyesWeight", &LookIKAnimancer::eyesWeight},
                                                           {"clampWeight", &LookIKAnimancer::clampWeight}};
    table.Read(fields, *this);
    LoadTarget(fields, ctx);
}

void LookIKAnimancer::Apply(engine::anim::HumanoidIK& ik) const {
    auto* target = Target();
    // Without a target the pass gets neither weights nor a position from this view.
    if (!target) return;
    ik.SetLookAtWeight(weight, bodyWeight, headWeight, eyesWeight, clampWeight);
    ik.SetLookAtPosition(target->Position());
}

void TargetIKAnimancer::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<TargetIKAnimancer> table{
        {"type", &TargetIKAnimancer::type},
        {"positionWeight", &TargetIKAnimancer::positionWeight},
        {"rotationWeight", &TargetIKAnimancer::rotationWeight}};
    table.Read(fields, *this);
    LoadTarget(fields, ctx);
}

void TargetIKAnimancer::Apply(engine::anim::HumanoidIK& ik) const {
    auto* target = Target();
    if (!target) return;
    // The goal is the view's own type, not the slot IKAnimancer holds it in: a view under leftHand
    // whose type keeps its default drives the right hand.
    ik.SetGoalPositionWeight(type, positionWeight);
    ik.SetGoalRotationWeight(type, rotationWeight);
    ik.SetGoalPosition(type, target->Position());
    ik.SetGoalRotation(type, target->Rotation());
}

void IKAnimancer::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    look_ = core::ReadObjectField<LookIKAnimancer>(fields, "look", ctx, *this);
    leftHand_ = core::ReadObjectField<TargetIKAnimancer>(fields, "leftHand", ctx, *this);
    rightHand_ = core::ReadObjectField<TargetIKAnimancer>(fields, "rightHand", ctx, *this);
}

void IKAnimancer::Start() {
    auto* ik = GetComponentInChildren<engine::anim::HumanoidIK>();
    if (!ik) return;
    // The listener keeps a Ref instead of a bare this and resolves it on each pass, so a pass that
    // outlives this view does nothing. Disabling this view silences all three children.
    engine::Ref<IKAnimancer> self(this);
    ik->AddListener([self](engine::anim::HumanoidIK& pass) {
        if (auto* me = self.Get(); me && me->Enabled()) me->Apply(pass);
    });
}

void IKAnimancer::Apply(engine::anim::HumanoidIK& ik) const {
    if (auto* look = look_.Get()) look->Apply(ik);
    if (auto* left = leftHand_.Get()) left->Apply(ik);
    if (auto* right = rightHand_.Get()) right->Apply(ik);
}

// Null clears the target, which is how ResetLook works; without a look view nothing happens.
void IKAnimancer::SetLookTarget(engine::Transform* t) {
    if (auto* look = look_.Get()) look->SetTarget(t);
}
void IKAnimancer::SetLeftHand(engine::Transform* t) {
    if (auto* left = leftHand_.Get()) left->SetTarget(t);
}
void IKAnimancer::SetRightHand(engine::Transform* t) {
    if (auto* right = rightHand_.Get()) right->SetTarget(t);
}

}  // namespace rumpus::gameplay::character
