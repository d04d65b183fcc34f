/*
 * Builds tweens by pairing a channel, which reads a start value and writes the value for a given
 * progress, with a duration and a target, and handing them to the TweenManager. Plain properties
 * share one path built on getter and setter member pointers, single coordinates use a second one,
 * and the punch and the jump have channels of their own. The channels keep bare pointers or
 * references to the transform, so passing it as the target is what ties the tween's life to it.
 * Fades go through a pair of functions instead and may have no target.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <numbers>

namespace engine::tween {
namespace {

// Offsets from the start value that end where they began.
class PunchChannel final : public IValueChannel {
  public:
    // A vibrato of 0 or less still gives one swing, and elasticity is held to 0 to 1 so that the
    // swings back never exceed the punch.
    PunchChannel(Transform& t, glm::vec3 punch, int vibrato, float elasticity)
        : t_(t),
          punch_(punch),
          swings_(std::max(1, vibrato)),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}
    // The relative flag is ignored because the punch is already an offset from the captured scale.
    void Capture(bool) override { start_ = t_.LocalScale(); }
    // The sine makes swings_ half-waves, the negative ones scaled by elasticity, and 1 - progress
    // shrinks them to nothing at the end. With vibrato 2, progress 0.25 gives start + 0.75 *
    // punch, and progress 0.75 gives start - 0.25 * elasticity * punch. It works from start_ and
    // not from the current scale, so errors don't add up, but scale changes made by other code
    // meanwhile are overwritten.
    void Apply(double, double progress) override {
        double swing = std::sin(std::numbers::pi * swings_ * progress);
        if (swing < 0.0) swing *= elasticity_;
        t_.SetLocalScale(start_ + punch_ * static_cast<float>(swing * (1.0 - progress)));
    }
    // The size of the punch, not the length of the path the scale swings through.
    double Distance() const override { return glm::length(punch_); }

  private:
    Transform& t_;
    glm::vec3 punch_;
    int swings_;
    float elasticity_;
    glm::vec3 start_{1.0f};
};

class JumpChannel final : public IValueChannel {
  public:
    JumpChannel(Transform& t, glm::vec3 end, float height) : t_(t), end_(end), height_(height) {}
    void Capture(bool relative) override {
        // The start must be read first, since a relative end is an offset from it.
        start_ = t_.Position();
        if (relative) end_ += start_;
    }
    void Apply(double, double progress) override {
        const auto p = static_cast<float>(progress);
        // The parabola is 0 at both ends and equals height_ at p = 0.5; a height of 3 gives 2.25
        // at p = 0.25. It is added to y on top of the straight line, so the jump lands on end_
        // even when that is higher or lower than the start.
        const float arc = 4.0f * height_ * p * (1.0f - p);
        t_.SetPosition(start_ + (end_ - start_) * p + glm::vec3(0.0f, arc, 0.0f));
    }
    // Straight-line distance without the arc. It means something only after Capture, which sets
    // start_ and resolves a relative end.
    double Distance() const override { return glm::length(end_ - start_); }

  private:
    Transform& t_;
    glm::vec3 end_;
    float height_;
    glm::vec3 start_{0.0f};
};

// Get and Set are pointers to Transform members, wrapped in lambdas so that one channel type can
// serve world and local properties alike. The getter runs when the channel calls it, not when the
// tween is made.
template <typename Channel, typename T, typename Get, typename Set>
Tween Make(TweenManager& m, Transform& t, Get get, Set set, T end, double duration) {
    Transform* tr = &t;  // the tween dies with the transform before this could dangle
    auto channel =
        std::make_unique<Channel>([tr, get] { return (tr->*get)(); }, [tr, set](T v) { (tr->*set)(v); }, end);
    return m.Add(std::move(channel), duration, Ref<Object>(&t));
}

template <typename Get, typename Set>
Tween MakeAxis(TweenManager& m, Transform& t, Get get, Set set, Axis axis, float end, double duration) {
    Transform* tr = &t;
    // X, Y and Z have the values 0, 1 and 2, which are also the vector's indices.
    const int i = static_cast<int>(axis);
    auto channel = std::make_unique<ValueChannel<float>>([tr, get, i] { return (tr->*get)()[i]; },
                                                         [tr, get, set, i](float v) {
                                                             // The vector is read afresh for every write and one
                                                             // coordinate replaced, so tweens on different axes
                                                             // of the same property can run together. Writing
                                                             // back a stored vector would undo the others'
                                                             // changes.
                                                             glm::vec3 p = (tr->*get)();
                                                             p[i] = v;
                                                             (tr->*set)(p);
                                                         },
                                                         end);
    return m.Add(std::move(channel), duration, Ref<Object>(&t));
}

}  // namespace

Tween Move(Transform& t, const glm::vec3& end, double duration, TweenManager& m) {
    return Make<ValueChannel<glm::vec3>>(m, t, &Transform::Position, &Transform::SetPosition, end, duration);
}

Tween MoveLocal(Transform& t, const glm::vec3& end, double duration, TweenManager& m) {
    return Make<ValueChannel<glm::vec3>>(m, t, &Transform::LocalPosition, &Transform::SetLocalPosition, end,
                                         duration);
}

Tween MoveAxis(Transform& t, Axis axis, float end, double duration, TweenManager& m) {
    return MakeAxis(m, t, &Transform::Position, &Transform::SetPosition, axis, end, duration);
}

Tween MoveLocalAxis(Transform& t, Axis axis, float end, double duration, TweenManager& m) {
    return MakeAxis(m, t, &Transform::LocalPosition, &Transform::SetLocalPosition, axis, end, duration);
}

Tween Rotate(Transform& t, const glm::quat& end, double duration, TweenManager& m) {
    return Make<ValueChannel<glm::quat>>(m, t, &Transform::Rotation, &Transform::SetRotation, end, duration);
}

Tween RotateLocal(Transform& t, const glm::quat& end, double duration, TweenManager& m) {
    return Make<ValueChannel<glm::quat>>(m, t, &Transform::LocalRotation, &Transform::SetLocalRotation, end,
                                         duration);
}

Tween RotateEuler(Transform& t, const glm::vec3& degrees, double duration, TweenManager& m) {
    // Uses EulerChannel and not a plain vector channel because angles wrap: an absolute end takes
    // the short way round on each axis.
    return Make<EulerChannel>(m, t, &Transform::EulerAngles, &Transform::SetEulerAngles, degrees, duration);
}

Tween RotateLocalEuler(Transform& t, const glm::vec3& degrees, double duration, TweenManager& m) {
    return Make<EulerChannel>(m, t, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, degrees,
                              duration);
}

Tween Scale(Transform& t, const glm::vec3& end, double duration, TweenManager& m) {
    return Make<ValueChannel<glm::vec3>>(m, t, &Transform::LocalScale, &Transform::SetLocalScale, end,
                                         duration);
}

Tween Scale(Transform& t, float uniformEnd, double duration, TweenManager& m) {
    return Scale(t, glm::vec3(uniformEnd), duration, m);
}

Tween ScaleAxis(Transform& t, Axis axis, float end, double duration, TweenManager& m) {
    return MakeAxis(m, t, &Transform::LocalScale, &Transform::SetLocalScale, axis, end, duration);
}

Tween PunchScale(Transform& t, const glm::vec3& punch, double duration, int vibrato, float elasticity,
                 TweenManager& m) {
    // The channel shapes the motion itself, so progress should run evenly; another ease would
    // bunch the swings together. A caller can still change it on the returned tween.
    return m.Add(std::make_unique<PunchChannel>(t, punch, vibrato, elasticity), duration, Ref<Object>(&t))
        .SetEase(Ease::Linear);
}

Tween Jump(Transform& t, const glm::vec3& end, float height, double duration, TweenManager& m) {
    // Linear progress keeps the speed along the straight line constant and the arc symmetric in
    // time.
    return m.Add(std::make_unique<JumpChannel>(t, end, height), duration, Ref<Object>(&t))
        .SetEase(Ease::Linear);
}

Tween Fade(IFadeable& fadeable, float end, double duration, TweenManager& m) {
    IFadeable* f = &fadeable;
    // The cast gives null for a fadeable that is not an Object. Such a tween has no target to end
    // it, so the caller must kill it before the fadeable goes away, as the lambdas hold a bare
    // pointer.
    return Fade([f] { return f->Alpha(); }, [f](float a) { f->SetAlpha(a); }, end, duration,
                Ref<Object>(dynamic_cast<Object*>(f)), m);
}

// The channel owns both functions, but what they refer to must outlive the tween, or belong to the
// object passed as target.
Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end, double duration,
           Ref<Object> target, TweenManager& m) {
    auto channel = std::make_unique<ValueChannel<float>>(std::move(getAlpha), std::move(setAlpha), end);
    return m.Add(std::move(channel), duration, target);
}

}  // namespace engine::tween
