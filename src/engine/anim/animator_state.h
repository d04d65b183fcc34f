#pragma once
// One play of a clip (or a blend of clips) on an animator layer. Internal to the animator and
// its controller; the game holds PlayedState handles.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"

namespace engine::anim {

struct PlayedState::StateData {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool live = false;
    int layer = 0;
    std::vector<Motion> motions;  // one for a clip; several for a blend, weighted by blendParameter
    std::string blendParameter;
    double norm = 0.0;  // normalised time
    float speed = 1.0f;
    float weight = 0.0f, target = 1.0f, rate = 0.0f;  // cross-fade: weight moves to target at rate per second
    EventSequence events;
    bool endFired = false;
    bool moved = false;  // the first step also fires events exactly at the start

    double Length() const {
        double length = 0.0;
        for (const auto& m : motions) length += m.weight * m.clip->length;
        return length;
    }
    bool Loops() const { return !motions.empty() && motions.front().clip->loop; }
    double NormalizedTime() const { return Length() > 0.0 ? norm : 1.0; }
};

struct Animator::Bone {
    std::string name;
    Ref<Transform> transform;
    glm::vec3 restPosition;
    glm::quat restRotation;
    glm::vec3 restScale;
};

struct Animator::Layer {
    float weight = 1.0f;
    std::shared_ptr<const AvatarMask> mask;
    std::vector<uint32_t> states;  // slots, oldest first
    uint32_t currentSlot = 0, currentGeneration = 0;
    std::vector<char> maskBits;  // per bone; rebuilt when bones are added or the mask changes
};

}  // namespace engine::anim
