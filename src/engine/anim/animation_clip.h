#pragma once
// A clip: keyed tracks per bone (replacing the bone's local translation, rotation or scale), named
// events at clip times, and named float curves. Bones are named; an animator binds the names to
// the transforms below it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine::anim {

enum class Interpolation { Linear, Step, CubicSpline };

// Keys at ascending times. CubicSpline stores three values per key: in-tangent, value, out-tangent.
// Outside the keyed range a track holds its first or last value.
template <typename T>
struct Track {
    std::vector<float> times;
    std::vector<T> values;
    Interpolation interpolation = Interpolation::Linear;

    bool Empty() const { return times.empty(); }
    T Sample(float time) const;
};

struct BoneTracks {
    std::string bone;
    Track<glm::vec3> position;
    Track<glm::quat> rotation;
    Track<glm::vec3> scale;
};

struct ClipEvent {
    std::string name;
    float time = 0.0f;
};

struct FloatCurve {
    std::string name;
    Track<float> keys;
};

class AnimationClip {
  public:
    std::string name;
    // The latest key time of any track: a clip with one key lasts 0 seconds.
    float length = 0.0f;
    bool loop = false;
    std::vector<BoneTracks> bones;
    std::vector<ClipEvent> events;  // ascending time
    std::vector<FloatCurve> curves;

    const BoneTracks* FindBone(std::string_view bone) const;
    const FloatCurve* FindCurve(std::string_view curve) const;
    // Sets length from the tracks and sorts the events (clamped into the clip).
    void Finish();
};

}  // namespace engine::anim
