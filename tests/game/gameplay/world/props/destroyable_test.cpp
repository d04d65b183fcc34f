// A breakable door: a hit passes through it for one frame; once broken it stays out of the way,
// still and kinematic, and takes no more pushes.
#include "game/gameplay/world/props/destroyable.h"

#include <gtest/gtest.h>

#include "../../character/movement/character_fixture.h"

namespace rumpus::gameplay::world::props {
namespace {

// Builds a door by hand, wiring the references that Destroyable works with, and hits it until it
// breaks.
class DestroyableTest : public testing_support::CharacterTest {
  protected:
    Destroyable& MakeDoor() {
        auto& o = engine::GameObject::Create("Door");
        auto& body = o.AddComponent<engine::physics::Rigidbody>();
        auto& collider = o.AddComponent<engine::physics::BoxCollider>();
        auto& entity = o.AddComponent<character::Entity>();
        // Each Hit deals 1 damage, so the first leaves the door standing and the second breaks it.
        entity.health = 2;
        auto& pushable = o.AddComponent<character::Pushable>();
        auto& door = o.AddComponent<Destroyable>();
        door.rb = &body;
        door.collider = &collider;
        door.entity = &entity;
        door.pushable = &pushable;
        // Entity's accept window must run out before the first hit; the test waits again before
        // the second.
        Frames(character::Entity::kAcceptWindowSteps + 1);
        return door;
    }
    static void Hit(Destroyable& door) {
        door.entity->TakeHit({.damage = 1, .damageType = character::DamageType::Kick});
    }
};

TEST_F(DestroyableTest, AHitPassesThroughForOneFrameAndABrokenDoorStaysOpen) {
    Destroyable& door = MakeDoor();
    Hit(door);
    EXPECT_FALSE(door.collider->Enabled());
    Frames(1);
    EXPECT_TRUE(door.collider->Enabled()) << "a door still standing is solid again a frame later";

    Frames(character::Entity::kAcceptWindowSteps);
    // The door is set moving first, so that a velocity of zero afterwards shows it was stopped.
    door.rb->SetVelocity({0, 0, 3});
    Hit(door);
    ASSERT_TRUE(door.entity->IsDead());
    // Three frames go beyond the single frame after which a standing door turns solid again, so a
    // collider wrongly switched back on would show.
    Frames(3);
    EXPECT_FALSE(door.collider->Enabled()) << "the broken door blocks the way again";
    EXPECT_TRUE(door.rb->IsKinematic());
    EXPECT_EQ(door.rb->Velocity(), glm::vec3(0));
    EXPECT_FALSE(door.pushable) << "a broken door is pushed about no more";
}

}  // namespace
}  // namespace rumpus::gameplay::world::props
