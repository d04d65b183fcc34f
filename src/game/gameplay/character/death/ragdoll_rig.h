#pragma once
// Gives a built model its ragdoll: each bone the model marks with a "ragdoll" extra gets a
// kinematic Rigidbody (its share of the total mass), a collider of the marked shape fitted
// round the vertices that bone and its unmarked children carry, and a hinge or cone-twist joint
// with the marked limits to the nearest marked bone above it. The collider starts disabled: the
// body is animated until it dies.
//
// RagdollRig (a component beside the Ragdoll it fills): fields "model" (content path, required),
// "totalMass" (10), "bones" (optional: RagdollBones names to model node names, replacing the
// humanoid defaults).
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/component.h"
#include "engine/model/model.h"
#include "game/gameplay/character/death/ragdoll_bones.h"

namespace rumpus::gameplay::character {

class RagdollRigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct RagdollRigOptions {
    float totalMass = 10.0f;
    // RagdollBones names to model node names.
    std::map<std::string, std::string, std::less<>> boneNodes = {{"pelvis", "Hips"},
                                                                 {"leftHips", "UpperLeg.L"},
                                                                 {"leftKnee", "LowerLeg.L"},
                                                                 {"rightHips", "UpperLeg.R"},
                                                                 {"rightKnee", "LowerLeg.R"},
                                                                 {"leftArm", "UpperArm.L"},
                                                                 {"leftElbow", "LowerArm.L"},
                                                                 {"rightArm", "UpperArm.R"},
                                                                 {"rightElbow", "LowerArm.R"},
                                                                 {"middleSpine", "Spine"},
                                                                 {"head", "Head"}};
};

// Builds the bodies, colliders and joints under root (the object the model was built on) and
// returns the bones; throws RagdollRigError naming the model when a marked or named bone is
// missing from the tree, or the model has no skinned mesh to fit colliders to.
RagdollBones BuildRagdollRig(engine::GameObject& root, const engine::model::Model& model,
                             const RagdollRigOptions& options = {});

class RagdollRig : public engine::Component {
  public:
    std::string model;
    RagdollRigOptions options;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
};

}  // namespace rumpus::gameplay::character
