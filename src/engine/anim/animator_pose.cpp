// Blending the layers into one local pose per bound bone, and writing it.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_state.h"

namespace engine::anim {
namespace {

// Turns the playing states into one local pose per bound bone and writes it to the transforms.
// UpdateBlendWeights shares weight among a state's motions, and EvaluatePose reads those weights,
// so it needs them set first. EvaluatePose sums each layer's motions in an Accumulator, lays the
// layers in order onto pose_, and WritePose copies the result out. Between those two, PoseWorld
// and SetPoseWorldRotation let a caller read and turn posed bones in world space. They share
// poseStamp_, whose every change makes the cached world matrices stale.
struct Accumulator {
    std::vector<glm::vec3> position, scale;
    std::vector<glm::quat> rotation;
    std::vector<float> curves;

    // Rotations start at all zeros, not identity, because an identity start would count as an
    // extra share of weight.
    void Reset(size_t bones) {
        position.assign(bones, glm::vec3(0.0f));
        scale.assign(bones, glm::vec3(0.0f));
        rotation.assign(bones, glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
    }
    // The weights need not add up to 1: EvaluatePose divides position and scale by the total,
    // while the rotation sum only needs normalising.
    void Add(size_t b, const glm::vec3& p, const glm::quat& r, const glm::vec3& s, float w) {
        position[b] += p * w;
        scale[b] += s * w;
        // q and -q are one rotation: add each on the side of what is already there.
        rotation[b] += (glm::dot(rotation[b], r) < 0.0f ? -r : r) * w;
    }
};

// A sum close to zero has no direction to normalise, so the fallback avoids dividing by almost
// nothing.
glm::quat NormalizedOr(const glm::quat& q, const glm::quat& fallback) {
    float length = glm::length(q);
    return length > 1e-8f ? q / length : fallback;
}

}  // namespace

// Relies on motions being sorted by ascending threshold. States without a blend parameter, or with
// fewer than two motions, keep the weights they already have.
void Animator::UpdateBlendWeights() {
    for (auto& state : states_) {
        if (!state->live || state->blendParameter.empty() || state->motions.size() < 2) continue;
        // A 1-D blend: the parameter between two neighbouring thresholds shares their weight.
        float value = GetFloat(state->blendParameter);
        auto& motions = state->motions;
        for (auto& m : motions) m.weight = 0.0f;
        if (value <= motions.front().threshold) {
            motions.front().weight = 1.0f;
        } else if (value >= motions.back().threshold) {
            motions.back().weight = 1.0f;
        } else {
            for (size_t i = 0; i + 1 < motions.size(); ++i) {
                float a = motions[i].threshold, b = motions[i + 1].threshold;
                if (value >= a && value <= b) {
                    // With thresholds 1 and 3 and a value of 1.5, t is 0.25, so the motions get
                    // 0.75 and 0.25. The b > a test keeps equal thresholds from dividing by zero.
                    float t = b > a ? (value - a) / (b - a) : 0.0f;
                    motions[i].weight = 1.0f - t;
                    motions[i + 1].weight = t;
                    break;
                }
            }
        }
    }
}

// Each layer is averaged on its own first and then mixed over the result of the layers before it,
// so layer order matters.
void Animator::EvaluatePose() {
    // Stays false when no layer has weight, and WritePose then leaves the transforms as they are.
    poseValid_ = false;
    curves_.clear();
    // Bind first: a clip's first play may add bones.
    for (auto& l : layers_)
        for (uint32_t slot : l.states)
            for (const auto& m : states_[slot]->motions) Binding(m.clip);
    // Taken only after the binding loop, since every per-bone array below is sized by it.
    const size_t n = bones_.size();
    pose_.position.resize(n);
    pose_.rotation.resize(n);
    pose_.scale.resize(n);
    // Kept between calls to reuse their memory; nothing carries over, because the sums are reset
    // per layer and the samples refilled per motion.
    static thread_local Accumulator acc;
    static thread_local std::vector<glm::vec3> sampledP, sampledS;
    static thread_local std::vector<glm::quat> sampledR;
    bool haveBase = false;
    for (size_t li = 0; li < layers_.size(); ++li) {
        Layer& l = layers_[li];
        if (l.states.empty()) continue;
        // A size mismatch means bones were added or the bits were cleared. A layer without a mask
        // moves every bone.
        if (l.maskBits.size() != n) {
            l.maskBits.resize(n);
            for (size_t b = 0; b < n; ++b) l.maskBits[b] = !l.mask || l.mask->Contains(bones_[b].name);
        }
        acc.Reset(n);
        std::vector<std::pair<std::string, float>> layerCurves;
        float sum = 0.0f;
        for (uint32_t slot : l.states) {
            const auto& s = *states_[slot];
            float w = std::clamp(s.weight, 0.0f, 1.0f);
            if (w <= 0.0f) continue;
            sum += w;
            for (const auto& m : s.motions) {
                float ww = w * m.weight;
                if (ww <= 0.0f) continue;
                // Motions of one state share a normalised time, which keeps blended clips in step:
                // at 0.5, a 1 s clip is sampled at 0.5 s and a 2 s clip at 1 s.
                float time = static_cast<float>(s.NormalizedTime()) * m.clip->length;
                sampledP.resize(n);
                sampledR.resize(n);
                sampledS.resize(n);
                // Bones or channels the clip does not animate contribute their rest value, so each
                // bone in the mask receives the same total weight and one division fits them all.
                for (size_t b = 0; b < n; ++b) {
                    sampledP[b] = bones_[b].restPosition;
                    sampledR[b] = bones_[b].restRotation;
                    sampledS[b] = bones_[b].restScale;
                }
                const auto& binding = Binding(m.clip);
                for (size_t k = 0; k < binding.size(); ++k) {
                    int b = binding[k];
                    // A negative index marks a clip track with no bound bone.
                    if (b < 0) continue;
                    const BoneTracks& tracks = m.clip->bones[k];
                    if (!tracks.position.Empty()) sampledP[b] = tracks.position.Sample(time);
                    if (!tracks.rotation.Empty()) sampledR[b] = tracks.rotation.Sample(time);
                    if (!tracks.scale.Empty()) sampledS[b] = tracks.scale.Sample(time);
                }
                for (size_t b = 0; b < n; ++b)
                    if (l.maskBits[b]) acc.Add(b, sampledP[b], sampledR[b], sampledS[b], ww);
                // Curves ignore the mask. A clip lacking a curve counts as zero for it: at weights
                // 0.5 and 0.5, a value of 0.8 in one clip alone gives 0.4.
                for (const auto& curve : m.clip->curves) {
                    float v = curve.keys.Sample(time) * ww;
                    auto it = std::find_if(layerCurves.begin(), layerCurves.end(),
                                           [&](auto& c) { return c.first == curve.name; });
                    if (it == layerCurves.end())
                        layerCurves.emplace_back(curve.name, v);
                    else
                        it->second += v;
                }
            }
        }
        // Without weight there is nothing to divide by, and the layer must not count as the base
        // either.
        if (sum <= 0.0f) continue;
        if (!haveBase) {
            // The first layer that plays is the base: a base layer fading in from nothing fades from
            // rest; bones outside its mask keep what they show now.
            for (size_t b = 0; b < n; ++b) {
                const Bone& bone = bones_[b];
                Transform* t = bone.transform.Get();
                pose_.position[b] = t ? t->LocalPosition() : bone.restPosition;
                pose_.rotation[b] = t ? t->LocalRotation() : bone.restRotation;
                pose_.scale[b] = t ? t->LocalScale() : bone.restScale;
            }
        }
        // Layer 0 fills any missing weight with rest: a sum of 0.25 adds 0.75 of rest and divides
        // by 1, while a sum of 1.5 adds none and divides by 1.5. Other layers divide by their own
        // sum and fade through alpha instead: a sum of 0.5 at layer weight 1 mixes in halfway.
        const float alpha = li == 0 ? 1.0f : l.weight * std::min(sum, 1.0f);
        const float remainder = li == 0 && sum < 1.0f ? 1.0f - sum : 0.0f;
        const float total = li == 0 ? std::max(sum, 1.0f) : sum;
        for (size_t b = 0; b < n; ++b) {
            if (!l.maskBits[b]) continue;
            if (remainder > 0.0f)
                acc.Add(b, bones_[b].restPosition, bones_[b].restRotation, bones_[b].restScale, remainder);
            glm::vec3 p = acc.position[b] / total;
            glm::vec3 sc = acc.scale[b] / total;
            glm::quat r = NormalizedOr(acc.rotation[b], bones_[b].restRotation);
            if (alpha >= 1.0f) {
                pose_.position[b] = p;
                pose_.rotation[b] = r;
                pose_.scale[b] = sc;
            } else {
                pose_.position[b] = glm::mix(pose_.position[b], p, alpha);
                // Flipping r to the same side as the current rotation makes the slerp take the
                // shorter way round.
                glm::quat from = pose_.rotation[b];
                pose_.rotation[b] =
                    glm::normalize(glm::slerp(from, glm::dot(from, r) < 0.0f ? -r : r, alpha));
                pose_.scale[b] = glm::mix(pose_.scale[b], sc, alpha);
            }
        }
        // A curve that no earlier layer set fades up from zero; one already there is mixed toward
        // this layer's value, as the bones are.
        for (const auto& curve : layerCurves) {
            const std::string& name = curve.first;
            float v = curve.second / total;
            auto it = std::find_if(curves_.begin(), curves_.end(), [&](auto& c) { return c.first == name; });
            if (it == curves_.end())
                curves_.emplace_back(name, li == 0 ? v : v * alpha);
            else
                it->second = it->second + (v - it->second) * alpha;
        }
        haveBase = true;
    }
    poseValid_ = haveBase;
    ++poseStamp_;
}

void Animator::WritePose() {
    if (!poseValid_) return;
    for (size_t b = 0; b < bones_.size(); ++b)
        if (Transform* t = bones_[b].transform.Get())
            t->SetLocalPose(pose_.position[b], pose_.rotation[b], pose_.scale[b]);
}

// Gives a bone's world matrix in the evaluated pose, which the scene transforms may not hold yet.
// An index out of range, or a bone whose transform is gone, yields identity.
glm::mat4 Animator::PoseWorld(int bone) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) return glm::mat4(1.0f);
    if (poseWorld_.size() != bones_.size()) {
        // Bones were bound since: find each one's parent among them again.
        poseWorld_.resize(bones_.size());
        poseWorldStamp_.assign(bones_.size(), 0);
        poseParent_.assign(bones_.size(), -1);
        for (size_t b = 0; b < bones_.size(); ++b) {
            Transform* t = bones_[b].transform.Get();
            for (size_t i = 0; t && t->Parent() && i < bones_.size(); ++i)
                if (bones_[i].transform.Get() == t->Parent()) poseParent_[b] = static_cast<int>(i);
        }
    }
    // A matching stamp means the pose has not changed since this matrix was built.
    if (poseWorldStamp_[bone] == poseStamp_) return poseWorld_[bone];
    Transform* t = bones_[bone].transform.Get();
    if (!t) return glm::mat4(1.0f);
    glm::mat4 parent(1.0f);
    // A parent that is itself a bone comes from the pose, recursively; a parent outside the bones
    // comes from the scene.
    if (poseParent_[bone] >= 0)
        parent = PoseWorld(poseParent_[bone]);
    else if (Transform* p = t->Parent())
        parent = p->LocalToWorld();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), pose_.position[bone]) *
                      glm::mat4_cast(pose_.rotation[bone]) * glm::scale(glm::mat4(1.0f), pose_.scale[bone]);
    poseWorldStamp_[bone] = poseStamp_;
    return poseWorld_[bone] = parent * local;
}

// Changes only the bone's local rotation; its position and scale stay.
void Animator::SetPoseWorldRotation(int bone, const glm::quat& world) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) return;
    glm::mat4 current = PoseWorld(bone);
    // Normalising the columns removes scale, which would spoil the conversion to a quaternion.
    glm::quat currentWorld =
        glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(current[0])), glm::normalize(glm::vec3(current[1])),
                                 glm::normalize(glm::vec3(current[2]))));
    // World is parent times local, so undoing the local rotation leaves the parent's. With the
    // parent at 30 degrees and 90 wanted about the same axis, the new local rotation is 60.
    glm::quat parentWorld = currentWorld * glm::inverse(pose_.rotation[bone]);
    pose_.rotation[bone] = glm::normalize(glm::inverse(parentWorld) * world);
    // Everything below this bone moves with it.
    ++poseStamp_;
}

}  // namespace engine::anim
