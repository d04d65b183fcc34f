#include <gtest/gtest.h>

#include "engine/physics/world.h"
#include "physics_scene.h"

namespace {

using namespace engine::physics;
using namespace physics_test;

// An id kept after its object died must not reach the object that took its slot.
TEST(StaleIdTest, AnIdOfADestroyedObjectNeverReachesTheNextOneInItsSlot) {
    PhysicsWorld world(WorldDef{glm::vec3(0.0f), 10});
    ColliderId oldBall;
    BodyId oldBody = DynamicSphere(world, {0, 0, 0}, 0.5f, 0, BodyType::Dynamic, &oldBall);
    world.DestroyBody(oldBody);
    ColliderId ball;
    BodyId body = DynamicSphere(world, {3, 0, 0}, 0.5f, 0, BodyType::Dynamic, &ball);
    ASSERT_EQ(body.index, oldBody.index);  // the slots were reused
    ASSERT_EQ(ball.index, oldBall.index);

    EXPECT_FALSE(world.IsValid(oldBody));
    EXPECT_FALSE(world.IsValid(oldBall));
    EXPECT_THROW(world.GetPose(oldBody), PhysicsError);
    EXPECT_THROW(world.SetLinearVelocity(oldBody, {1, 0, 0}), PhysicsError);
    EXPECT_THROW(world.WorldPose(oldBall), PhysicsError);
    EXPECT_THROW(world.SetEnabled(oldBall, false), PhysicsError);
    world.DestroyCollider(oldBall);
    world.DestroyBody(oldBody);
    EXPECT_TRUE(world.IsValid(body));
    EXPECT_TRUE(world.IsValid(ball));
    EXPECT_TRUE(world.IsEnabled(ball));
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ColliderCount(), 1u);
    EXPECT_EQ(world.GetPose(body).position, glm::vec3(3, 0, 0));
}

// Generations are 16 bits: a slot that has used them all is retired rather than handing an old
// id's generation out again.
TEST(StaleIdTest, ASlotIsRetiredBeforeItsGenerationComesRound) {
    PhysicsWorld world(WorldDef{glm::vec3(0.0f), 10});
    const BodyId first = world.CreateBody({});
    BodyId id = first;
    int reuses = 0;
    for (;;) {
        world.DestroyBody(id);
        id = world.CreateBody({});
        if (id.index != first.index) break;
        ASSERT_NE(id.generation, first.generation) << "an old id names a new body";
        ++reuses;
    }
    EXPECT_EQ(reuses, 0xFFFF - first.generation);  // every later generation once, then a new slot
    EXPECT_FALSE(world.IsValid(first));
    EXPECT_TRUE(world.IsValid(id));
}

}  // namespace
