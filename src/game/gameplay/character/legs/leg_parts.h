#pragma once
// What the legs share: the animator that plays their clips, plays that restart from the start
// (or the end when backwards), and the sphere cast that tells whether something is ahead.
#include "engine/anim/animator.h"
#include "engine/anim/transition.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/layers.h"

namespace rumpus::gameplay::character {

// The leg model's own animator, else the character's.
engine::anim::Animator* LegAnimator(const engine::Component& leg);

// How far a foot reaches: from the root's height down to the collider plus the collider's depth,
// and the collider's width as the radius of the cast.
struct LegReach {
    float distance = 0.0f;
    float radius = 0.0f;
};
LegReach MeasureReach(const engine::physics::Collider& collider, const engine::Transform& root);

// How long a play of the transition lasts: its clip's length over its speed.
float FullDuration(const engine::anim::Transition& transition);

// Plays the transition from its start with that cross-fade; speedSign -1 plays it backwards from
// its end. Returns the play's duration in seconds (0 without an animator or a clip).
double PlayFromStart(engine::anim::Animator* animator, engine::anim::Transition transition, float fade,
                     int layer = 0, float speedSign = 1.0f);

// Whether a sphere cast from the leg's parent along the parent's forward meets something on the
// mask within the distance. The leg hangs from the hip, so the cast runs at kicking height: two
// units higher it would pass over the head of every standing enemy.
bool SomethingAhead(const engine::Component& leg, float radius, float distance,
                    engine::physics::LayerMask mask);

}  // namespace rumpus::gameplay::character
