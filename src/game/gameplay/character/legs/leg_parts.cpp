/*
 * Stateless helpers that find a leg's animator, size its foot, time and start its clips and probe
 * the space ahead. Both clip helpers take a speed of 0 as 1 and use only its magnitude, so the
 * sign stored in a transition does not matter.
 */
#include "game/gameplay/character/legs/leg_parts.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/components/physics_queries.h"

namespace rumpus::gameplay::character {

engine::anim::Animator* LegAnimator(const engine::Component& leg) {
    if (auto* own = leg.GetComponentInChildren<engine::anim::Animator>()) return own;
    return leg.GetComponentInParent<engine::anim::Animator>();
}

LegReach MeasureReach(const engine::physics::Collider& collider, const engine::Transform& root) {
    const auto bounds = collider.WorldBounds();
    const glm::vec3 size = bounds ? bounds->max - bounds->min : glm::vec3(0.0f);
    // A root at height 1.0, a collider at 0.2 and bounds 0.3 deep and 0.1 wide give a distance of
    // 1.1 and a radius of 0.1. Without bounds only the height difference is left.
    return {root.Position().y - collider.GetTransform().Position().y + size.z, size.x};
}

float FullDuration(const engine::anim::Transition& transition) {
    if (!transition.clip) return 0.0f;
    // A clip of 1.2 seconds at speed -2 lasts 0.6 seconds.
    return static_cast<float>(transition.clip->length) /
           std::abs(transition.speed == 0.0f ? 1.0f : transition.speed);
}

double PlayFromStart(engine::anim::Animator* animator, engine::anim::Transition transition, float fade,
                     int layer, float speedSign) {
    if (!animator || !transition.clip) return 0.0;
    // The transition came by value, so these changes do not reach the one stored in the leg.
    transition.fade = fade;
    const float speed = std::abs(transition.speed == 0.0f ? 1.0f : transition.speed);
    transition.speed = speedSign < 0.0f ? -speed : speed;
    transition.start = engine::anim::StartMode::Restart;
    return animator->Play(transition, layer).Duration();
}

bool SomethingAhead(const engine::Component& leg, float radius, float distance,
                    engine::physics::LayerMask mask) {
    auto* parent = leg.GetTransform().Parent();
    // Without a parent there is no origin or forward to cast along, so nothing counts as ahead.
    if (!parent) return false;
    const glm::vec3 origin = parent->Position();
    return engine::physics::SphereCast(origin, radius, parent->Forward(), distance, mask).has_value();
}

}  // namespace rumpus::gameplay::character
