// The volume before the end lift: each entry leaves the character with empty hands.
#include "game/gameplay/world/props/weapon_destroy_trigger.h"

#include <gtest/gtest.h>

#include "props_fixture.h"

namespace rumpus::gameplay::world::props {
namespace {

// The least a character can hold: a component that is also the hands interface, so it can be added
// to an object and passed to SetHands. Throw is a coroutine that finishes without awaiting
// anything.
class StubHands : public engine::Component, public hands::ICharacterHands {
  public:
    engine::Component& AsComponent() override { return *this; }
    bool CanAttack() const override { return true; }
    void Attack() override {}
    void Refill(int32_t) override {}
    bool HasTargetInRange() const override { return false; }
    void MoveOutWay(float) override {}
    engine::Task<> Throw(engine::RoutineRunner&) override { co_return; }
};

class WeaponDestroyTriggerTest : public testing_support::PropsTest {};

TEST_F(WeaponDestroyTriggerTest, EveryEntryTakesTheCharactersGunAway) {
    Character& c = MakeLevel();
    auto& volume = engine::GameObject::Create("Volume");
    auto& source = volume.AddComponent<core::TriggerSource>();
    auto& o = engine::GameObject::Create("Gun remover");
    auto& trigger = o.AddComponent<WeaponDestroyTrigger>();
    engine::LoadContext ctx({&o, &volume});
    // The source is given by object name, which is why the context lists the volume besides the
    // trigger's own object.
    trigger.Load({{"source", "Volume"}}, ctx);
    injector_.InjectInto(trigger);
    Frames(1);
    // The frame before this has let the trigger subscribe; calling an empty OnEnter below would
    // fail without saying why.
    ASSERT_TRUE(source.OnEnter);
    auto& collider = *c.GetComponent<engine::physics::Collider>();
    source.OnEnter(collider);  // empty hands: nothing to take
    // The second round, with new hands, proves that the trigger stays subscribed after it has
    // taken a gun.
    for (int entry = 0; entry < 2; ++entry) {
        c.SetHands(engine::GameObject::Create("Hands").AddComponent<StubHands>(), hands::HandsType::Pistol);
        ASSERT_TRUE(c.HasWeapon());
        source.OnEnter(collider);
        EXPECT_FALSE(c.HasWeapon()) << "entry " << entry;
        Frames(1);
    }
    engine::GameObject::Destroy(o);
    Frames(1);
    // The source sits on the volume, a separate object, so it outlives the trigger and can still
    // be read here.
    EXPECT_FALSE(source.OnEnter) << "a removed trigger leaves the source";
}

}  // namespace
}  // namespace rumpus::gameplay::world::props
