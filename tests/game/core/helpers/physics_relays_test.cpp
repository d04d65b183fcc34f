/*
 * Checks that collider events arrive at the callbacks set on TriggerSource and CollisionSource.
 * The fixture runs a physics world beside the engine, and Ball launches spheres whose paths decide
 * which events occur. One test gathers those events over a run of frames; the other needs only the
 * log.
 */
#include "game/core/helpers/physics_relays.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine::physics;
using rumpus::core::CollisionSource;
using rumpus::core::TriggerSource;

class PhysicsRelaysTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        physics_ = std::make_unique<PhysicsSystem>(*engine_, WorldDef{glm::vec3(0.0f), 10});
    }
    void TearDown() override {
        // The physics system was built on *engine_, so it has to go before the base class tears
        // the engine down.
        physics_.reset();
        EngineTest::TearDown();
    }
    engine::GameObject& Ball(glm::vec3 at, glm::vec3 velocity) {
        auto& o = engine::GameObject::Create("Ball");
        o.GetTransform().SetPosition(at);
        o.AddComponent<Rigidbody>().SetVelocity(velocity);
        o.AddComponent<SphereCollider>().SetRadius(0.5f);
        return o;
    }
    std::unique_ptr<PhysicsSystem> physics_;
};

TEST_F(PhysicsRelaysTest, TriggerAndCollisionCallbacksReachWhoeverSetThem) {
    auto& zone = engine::GameObject::Create("Zone");
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    auto& trigger = zone.AddComponent<TriggerSource>();
    std::vector<std::string> triggerCalls;
    trigger.OnEnter = [&](Collider& c) { triggerCalls.push_back("enter " + c.GetGameObject().Name()); };
    trigger.OnExit = [&](Collider& c) { triggerCalls.push_back("exit " + c.GetGameObject().Name()); };
    // OnStay left unset: a missing callback is skipped.

    auto& wall = engine::GameObject::Create("Wall");
    wall.GetTransform().SetPosition({0, 0, 5});
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 1});
    auto& collision = wall.AddComponent<CollisionSource>();
    float impact = 0.0f;
    collision.OnEnter = [&](const Collision& c) { impact = glm::length(c.relativeVelocity); };

    // At 6 units per second it travels about 9 units in the 90 frames, from x -3 through the zone
    // at the origin and out the far side.
    Ball({-3, 0, 0}, {6, 0, 0});                   // through the zone
    // The wall's near face is at z 4.5, so a ball of radius 0.5 touches it with its centre at 4,
    // after about half a second. Its own name would reveal a stray trigger event.
    Ball({0, 0, 2}, {0, 0, 4}).SetName("Runner");  // away from the zone, into the wall
    Frames(90);
    EXPECT_EQ(triggerCalls, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_NEAR(impact, 4.0f, 0.2f);
}

TEST_F(PhysicsRelaysTest, ARelayWithoutAColliderWarnsThatItIsNeverCalled) {
    // No frame is run, so the warning has to come while the component is being added.
    engine::GameObject::Create("Bare").AddComponent<TriggerSource>();
    EXPECT_EQ(log_->Count("has no collider on its object"), 1);
}

}  // namespace
