#include "engine/tween/transform_tweens.h"

namespace engine::tween {
namespace {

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
    const int i = static_cast<int>(axis);
    auto channel = std::make_unique<ValueChannel<float>>([tr, get, i] { return (tr->*get)()[i]; },
                                                         [tr, get, set, i](float v) {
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

Tween Fade(IFadeable& fadeable, float end, double duration, TweenManager& m) {
    IFadeable* f = &fadeable;
    return Fade([f] { return f->Alpha(); }, [f](float a) { f->SetAlpha(a); }, end, duration,
                Ref<Object>(dynamic_cast<Object*>(f)), m);
}

Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end, double duration,
           Ref<Object> target, TweenManager& m) {
    auto channel = std::make_unique<ValueChannel<float>>(std::move(getAlpha), std::move(setAlpha), end);
    return m.Add(std::move(channel), duration, target);
}

}  // namespace engine::tween
