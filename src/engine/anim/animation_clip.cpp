/*
 * Samples keyed tracks at a time, looks up a clip's bones and curves by name, and brings a filled
 * clip into its final form. Finish belongs after the tracks and events have been added, since it
 * derives the length from the tracks and then fits the events into it.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace engine::anim {
namespace {

template <typename T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    // Keys of opposite sign are the same rotation: take the short way between them.
    glm::quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, to, t));
}

// Cubic sampling is compiled for every key type: floats and vectors pass through unchanged, while
// a weighted sum of quaternions has lost its unit length and is scaled back, or becomes the
// identity when it is almost zero.
template <typename T>
T Normalized(const T& v) {
    return v;
}
glm::quat Normalized(const glm::quat& q) {
    float length = glm::length(q);
    return length > 1e-8f ? q / length : glm::quat(1, 0, 0, 0);
}

}  // namespace

template <typename T>
T Track<T>::Sample(float time) const {
    const bool cubic = interpolation == Interpolation::CubicSpline;
    // With cubic keys the value is the middle one of three: key 2 has its in-tangent at 6, its
    // value at 7 and its out-tangent at 8.
    auto value = [&](size_t key) -> const T& { return values[cubic ? key * 3 + 1 : key]; };
    // The track must have at least one key.
    if (times.size() == 1 || time <= times.front()) return value(0);
    if (time >= times.back()) return value(times.size() - 1);
    // Finds the first key later than the time. With keys at 0, 1 and 3, time 1.5 gives next 2, key
    // 1, a span of 2 and t 0.25.
    size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    size_t key = next - 1;
    float span = times[next] - times[key];
    float t = span > 0.0f ? (time - times[key]) / span : 0.0f;
    switch (interpolation) {
        case Interpolation::Step:
            return value(key);
        case Interpolation::Linear:
            return Lerp(value(key), value(next), t);
        case Interpolation::CubicSpline: {
            // Hermite between the keys; the stored tangents are per second, so they scale by the span.
            float t2 = t * t, t3 = t2 * t;
            // Halfway through (t 0.5) both values weigh 0.5 and the tangents weigh 0.125 and
            // -0.125 times the span.
            const T& p0 = value(key);
            const T& m0 = values[key * 3 + 2];
            const T& p1 = value(next);
            const T& m1 = values[next * 3];
            T result = p0 * (2 * t3 - 3 * t2 + 1) + m0 * (span * (t3 - 2 * t2 + t)) +
                       p1 * (-2 * t3 + 3 * t2) + m1 * (span * (t3 - t2));
            return Normalized(result);
        }
    }
    return value(key);
}

// Sample is defined in this source file, so a track of another type needs its own line here to
// link.
template struct Track<float>;
template struct Track<glm::vec3>;
template struct Track<glm::quat>;

const BoneTracks* AnimationClip::FindBone(std::string_view bone) const {
    for (const auto& b : bones)
        if (b.bone == bone) return &b;
    return nullptr;
}

const FloatCurve* AnimationClip::FindCurve(std::string_view curve) const {
    for (const auto& c : curves)
        if (c.name == curve) return &c;
    return nullptr;
}

// Only the bone tracks set the length.
void AnimationClip::Finish() {
    float latest = 0.0f;
    auto consider = [&](const auto& track) {
        if (!track.Empty()) latest = std::max(latest, track.times.back());
    };
    for (const auto& b : bones) {
        consider(b.position);
        consider(b.rotation);
        consider(b.scale);
    }
    length = latest;
    // An event at 2.5 in a clip of 2 seconds moves to 2; the stable sort keeps events of equal
    // time in the order they were added.
    for (auto& e : events) e.time = std::clamp(e.time, 0.0f, length);
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

}  // namespace engine::anim
