#pragma once
// Shortcuts for the running engine's tweens (TweenManager::Current()). Each takes the manager
// as its last argument, so tests can pass their own.
#include "engine/tween/tween_manager.h"

namespace engine::tween {

template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, double duration, TweenManager& manager = TweenManager::Current()) {
    return manager.To<T>(std::move(getter), std::move(setter), end, duration);
}

inline Tween Value(double from, double to, double duration, std::function<void(double)> onValue,
                   TweenManager& manager = TweenManager::Current()) {
    return manager.Value(from, to, duration, std::move(onValue));
}

inline Sequence NewSequence(TweenManager& manager = TweenManager::Current()) { return manager.NewSequence(); }

// In game time, or in real time with ignoreTimeScale.
inline Tween DelayedCall(double delaySeconds, Callback callback, bool ignoreTimeScale = false,
                         TweenManager& manager = TweenManager::Current()) {
    return manager.DelayedCall(delaySeconds, std::move(callback), ignoreTimeScale);
}

inline int Kill(const Ref<Object>& target, bool complete = false,
                TweenManager& manager = TweenManager::Current()) {
    return manager.Kill(target, complete);
}

inline int Complete(const Ref<Object>& target, TweenManager& manager = TweenManager::Current()) {
    return manager.Complete(target);
}

inline bool IsTweening(const Ref<Object>& target, TweenManager& manager = TweenManager::Current()) {
    return manager.IsTweening(target);
}

}  // namespace engine::tween
