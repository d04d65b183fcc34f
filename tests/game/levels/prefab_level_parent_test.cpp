// The level area in a real scene: kept while untouched, rebuilt once played, and never two at once.
#include "game/levels/prefab_level_parent.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/framework/module_hooks.h"
#include "levels_fixture.h"

namespace rumpus::levels {
namespace {

class LevelParentTest : public testing_support::LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        core::RegisterGameComponents();
        engine_->Scenes().CreateScene("Game");
        parent_ = &engine::GameObject::Create("Level").AddComponent<PrefabLevelParent>();
        injector_.InjectInto(*parent_);
        builder_ = injector_.GetInstance<ILevelBuilder>();
    }
    std::shared_ptr<const Level> LevelOf(int32_t number) { return builder_->BuildLevel(number); }
    std::vector<PrefabArea*> ActiveAreas() const {
        return parent_->GetGameObject().GetComponentsInChildren<PrefabArea>();
    }

    PrefabLevelParent* parent_ = nullptr;
    std::shared_ptr<ILevelBuilder> builder_;
};

TEST_F(LevelParentTest, KeepsAPreparedAreaAndRebuildsAPlayedOne) {
    parent_->SetLevel(LevelOf(2).get());  // m1 in area_m
    engine::Ref<PrefabArea> first = parent_->AreaInstance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->AreaId(), "area_m");
    EXPECT_EQ(&first->GetGameObject().GetTransform().Parent()->GetGameObject(), &parent_->GetGameObject());
    EXPECT_TRUE(first->GetGameObject().GetTransform().Find("Floor"));

    // Prepared twice, never started: the same instance; another level of the same area too.
    parent_->SetLevel(LevelOf(2).get());
    parent_->SetLevel(LevelOf(3).get());
    EXPECT_EQ(parent_->AreaInstance(), first.Get());

    // Played: the same area again is a fresh copy, and the old one is out of the scene at once.
    Dispatch<LevelStarted>();
    parent_->SetLevel(LevelOf(3).get());
    engine::Ref<PrefabArea> second = parent_->AreaInstance();
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_EQ(ActiveAreas(), std::vector<PrefabArea*>{second.Get()});
    EXPECT_EQ(engine::GameObject::FindFirstInScenes<PrefabArea>(false), second.Get());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);

    // Another area replaces the instance even when untouched.
    parent_->SetLevel(LevelOf(4).get());
    EXPECT_EQ(parent_->AreaInstance()->AreaId(), "area_boss");
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ActiveAreas().size(), 1u);
}

TEST_F(LevelParentTest, ForcedRecreationRebuildsEveryTime) {
    parent_->SetForceRecreateLevel(true);
    parent_->SetLevel(LevelOf(2).get());
    engine::Ref<PrefabArea> first = parent_->AreaInstance();
    parent_->SetLevel(LevelOf(2).get());
    EXPECT_NE(parent_->AreaInstance(), first.Get());
    EXPECT_EQ(ActiveAreas().size(), 1u);
}

TEST_F(LevelParentTest, RefusesALevelThatWasNotBuilt) {
    parent_->SetLevel(LevelOf(2).get());
    PrefabArea* shown = parent_->AreaInstance();
    EXPECT_THROW(parent_->SetLevel(nullptr), EmptyLevelError);
    EXPECT_THROW(parent_->SetLevel(std::make_shared<Level>().get()), EmptyLevelError);
    EXPECT_EQ(parent_->AreaInstance(), shown);
}

}  // namespace
}  // namespace rumpus::levels
