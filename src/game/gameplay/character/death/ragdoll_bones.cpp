/*
 * Lets code walk the named bone members by index. Reading, setting and loading all go through one
 * table of member pointers, so a bone added to the struct needs the same position in kNames and
 * kMembers.
 */
#include "game/gameplay/character/death/ragdoll_bones.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"

namespace rumpus::gameplay::character {
namespace {

// The members in the order of kNames, so both lists cannot drift apart.
constexpr std::array<engine::Ref<engine::Transform> RagdollBones::*, RagdollBones::kCount> kMembers = {
    &RagdollBones::pelvis,     &RagdollBones::leftHips,    &RagdollBones::leftKnee,  &RagdollBones::rightHips,
    &RagdollBones::rightKnee,  &RagdollBones::leftArm,     &RagdollBones::leftElbow, &RagdollBones::rightArm,
    &RagdollBones::rightElbow, &RagdollBones::middleSpine, &RagdollBones::head};

}  // namespace

std::array<engine::Ref<engine::Transform>, RagdollBones::kCount> RagdollBones::Bones() const {
    std::array<engine::Ref<engine::Transform>, kCount> bones;
    for (size_t i = 0; i < kCount; ++i) bones[i] = this->*kMembers[i];
    return bones;
}

// An index of 11 or more throws std::out_of_range instead of writing to a stray address.
void RagdollBones::Set(size_t index, engine::Transform* bone) { this->*kMembers.at(index) = bone; }

void RagdollBones::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    // The name's index picks the member: "leftKnee" is at 2, as is its pointer. A name that is
    // absent or not a string leaves its bone as it was.
    for (size_t i = 0; i < kCount; ++i)
        if (auto it = fields.find(kNames[i]); it != fields.end() && it->is_string())
            Set(i, &ctx.Require(it->get<std::string>()).GetTransform());
}

}  // namespace rumpus::gameplay::character
