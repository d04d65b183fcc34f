#pragma once
// Small clips built in code for animator tests: a bone named "Arm" turning about y, and helpers.
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"

namespace testing_support {

inline glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

inline float YawOf(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// A clip turning `bone` from `from` to `to` degrees about y over `length` seconds.
inline std::shared_ptr<engine::anim::AnimationClip> TurnClip(std::string name, float from, float to,
                                                             float length = 1.0f, std::string bone = "Arm") {
    auto clip = std::make_shared<engine::anim::AnimationClip>();
    clip->name = std::move(name);
    engine::anim::BoneTracks tracks;
    tracks.bone = std::move(bone);
    tracks.rotation.times = {0.0f, length};
    tracks.rotation.values = {Yaw(from), Yaw(to)};
    clip->bones.push_back(tracks);
    clip->Finish();
    return clip;
}

// An object "Body" with children "Arm" and "Leg".
struct Rig {
    engine::GameObject& body = engine::GameObject::Create("Body");
    engine::GameObject& arm = engine::GameObject::Create("Arm");
    engine::GameObject& leg = engine::GameObject::Create("Leg");
    Rig() {
        arm.GetTransform().SetParent(&body.GetTransform(), false);
        leg.GetTransform().SetParent(&body.GetTransform(), false);
        arm.GetTransform().SetLocalPosition({0.3f, 1.5f, 0});
        leg.GetTransform().SetLocalPosition({0.1f, 0.9f, 0});
    }
    float ArmYaw() const { return YawOf(arm.GetTransform().LocalRotation()); }
    float LegYaw() const { return YawOf(leg.GetTransform().LocalRotation()); }
};

}  // namespace testing_support
