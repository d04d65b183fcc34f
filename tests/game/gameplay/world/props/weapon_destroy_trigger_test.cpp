// The gun-removing volume before the end lift: the level's character loses its hands when it
// comes in, and keeps them until it does.
#include "game/gameplay/world/props/weapon_destroy_trigger.h"

#include <gtest/gtest.h>

#include "../../character/hands/hands_fixture.h"
#include "engine/physics/components/shape_colliders.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace testing_support {
namespace {

using rumpus::gameplay::world::RumpusLevel;

class LevelOf : public rumpus::gameplay::world::ILevelViewProvider {
  public:
    RumpusLevel* Level() const override { return level.Get(); }
    void PrepareView() override {}
    engine::Ref<RumpusLevel> level;
};

class WeaponDestroyTriggerTest : public HandsTest {
  protected:
    void SetUp() override {
        HandsTest::SetUp();
        view_ = std::make_shared<LevelOf>();
        injector_.Bind<rumpus::gameplay::world::ILevelViewProvider>().ToValue(view_);
    }

    // A level that only names its character, as the trigger asks of it.
    void MakeLevel(Character& c) {
        auto& root = engine::GameObject::Create("Level");
        auto& level = root.AddComponent<RumpusLevel>();
        engine::LoadContext ctx({&c.GetGameObject()});
        level.Load({{"character", "Player"}}, ctx);
        view_->level = &level;
    }

    void MakeTrigger(glm::vec3 at) {
        auto& o = engine::GameObject::Create("Gun Removal");
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<engine::physics::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({4, 4, 4});
        o.AddComponent<rumpus::core::TriggerSource>();
        auto& trigger = o.AddComponent<rumpus::gameplay::world::props::WeaponDestroyTrigger>();
        engine::LoadContext ctx({&o});
        trigger.Load(nlohmann::json::object(), ctx);
        injector_.InjectInto(trigger);
    }

    std::shared_ptr<LevelOf> view_;
};

TEST_F(WeaponDestroyTriggerTest, TheCharacterComingInLosesItsGunAndKeepsItElsewhere) {
    auto& c = MakeCharacter();
    MakeLevel(c);
    engine::Ref<engine::GameObject> hands(&Give(c).GetGameObject());
    MakeTrigger({0, 1, 30});
    Frames(3);
    EXPECT_TRUE(c.HasWeapon()) << "a trigger far ahead takes nothing";
    MakeTrigger(c.GetTransform().Position() + glm::vec3(0, 1, 0));
    Frames(3);
    EXPECT_FALSE(c.HasWeapon());
    EXPECT_FALSE(hands) << "the arms and their gun are gone";
}

}  // namespace
}  // namespace testing_support
