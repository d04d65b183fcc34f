#pragma once
// The eleven bones a ragdoll is made of, in a fixed order (pelvis first: the body a push takes).
// Fields (JSON): one object path per bone name ("pelvis": "Body/Hips", ...).
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {
class LoadContext;
}

namespace rumpus::gameplay::character {

struct RagdollBones {
    static constexpr size_t kCount = 11;
    static constexpr std::array<std::string_view, kCount> kNames = {
        "pelvis",    "leftHips", "leftKnee",   "rightHips",   "rightKnee", "leftArm",
        "leftElbow", "rightArm", "rightElbow", "middleSpine", "head"};

    engine::Ref<engine::Transform> pelvis, leftHips, leftKnee, rightHips, rightKnee, leftArm, leftElbow,
        rightArm, rightElbow, middleSpine, head;

    // In the order of kNames.
    std::array<engine::Ref<engine::Transform>, kCount> Bones() const;
    void Set(size_t index, engine::Transform* bone);

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx);
};

}  // namespace rumpus::gameplay::character
