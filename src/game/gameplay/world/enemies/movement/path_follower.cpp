/*
 * Turns a requested point into a list of corners and walks them in order, one step per frame. The
 * node index is both the routine's progress and the answer to whether the point is reached.
 */
#include "game/gameplay/world/enemies/movement/path_follower.h"

#include "engine/core/math_util.h"
#include "engine/nav/navigation.h"

namespace rumpus::gameplay::world::enemies {
namespace {

constexpr float kCornerReachedSquared = 1.0f;
constexpr engine::nav::NavAreaMask kWalkableArea = 1;

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void PathFollower::MoveTo(const glm::vec3& point) {
    const glm::vec3 from = Position();
    if (engine::nav::Navigation::CalculatePath(from, point, kWalkableArea, path_) && !path_.corners.empty())
        points_ = path_.corners;
    else
        points_ = {from, point};
    // The old routine must end before the index is reset, since both work on the same corner list.
    StopRoutine();
    node_ = 0;
    StartRoutine(Follow(), "PathFollower");
}

engine::Routine PathFollower::Follow() {
    for (;;) {
        if (node_ >= points_.size()) {
            RoutineEnded();
            co_return;
        }
        const glm::vec3 p = points_[node_];
        const glm::vec3 toCorner = Flat(p - Position());
        // The index moves on at once, but this frame's step still heads for the old corner; after
        // the last one the routine ends a frame later.
        if (glm::dot(toCorner, toCorner) <= kCornerReachedSquared) ++node_;
        const glm::vec3 d = engine::SafeNormalize(toCorner);
        Step(d, glm::length(toCorner), d);
        co_await engine::NextFrame{};
    }
}

void PathFollower::Stop() {
    if (auto* body = Body()) body->SetVelocity(glm::vec3(0.0f));
    StopRoutine();
}

}  // namespace rumpus::gameplay::world::enemies
