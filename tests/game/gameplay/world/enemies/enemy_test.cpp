/*
 * Checks what an enemy perceives and how it dies, using a machine that stays in one state so that
 * behaviour does not interfere. Tests place the character, run frames for the enemy to update
 * itself, and then read visibility, last seen position and attack range. Further tests cover the
 * layer an enemy moves to at death, the packaged collision table for that layer, and finding the
 * character through the level view.
 */
#include <gtest/gtest.h>

#include "behaviour/graph_json.h"
#include "enemy_fixture.h"
#include "engine/physics/components/shape_colliders.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace {

using nlohmann::json;
using testing_support::EnemyTest;
using testing_support::Graph;
using testing_support::StateOf;

class EnemySightTest : public EnemyTest {
  protected:
    Enemy& Idle() { return MakeEnemy(Graph("A", {StateOf("A", {}, "IdleState")})); }
    // Spans x from -2 to 2, y from -0.5 to 3.5 and z from 2.75 to 3.25, so it cuts the line from
    // the enemy at the origin to a character at z = 6.
    void Wall(int layer) {
        auto& wall = engine::GameObject::Create("Wall");
        wall.SetLayer(layer);
        wall.GetTransform().SetPosition({0, 1.5f, 3});
        wall.AddComponent<engine::physics::BoxCollider>().SetSize({4, 4, 0.5f});
    }
};

TEST_F(EnemySightTest, SeesWithinRangeUnlessAWallOnItsMaskStandsBetween) {
    struct Case {
        const char* name;
        float distance;
        int wallLayer;  // -1: no wall
        bool seen;
    };
    // The range includes its end: 10.0 is seen and 10.1 is not. The two wall cases differ only in
    // the layer, which separates the mask from the geometry.
    const Case cases[] = {
        {"below the range", 9.9f, -1, true},
        {"at the range", 10.0f, -1, true},
        {"beyond the range", 10.1f, -1, false},
        {"on the spot", 0.0f, -1, true},
        {"behind a wall on the mask", 6.0f, kWallLayer, false},
        {"behind a wall off the mask", 6.0f, 0, true},
    };
    for (const auto& c : cases) {
        auto& enemy = Idle();
        if (c.wallLayer >= 0) Wall(c.wallLayer);
        player_->SetPosition({0, 0, c.distance});
        // Init is not called in this test; running frames is enough to update sight.
        Frames(2);
        EXPECT_EQ(enemy.IsTargetVisible(), c.seen) << c.name;
        // Each case has a new enemy, so a target never seen leaves the position at its initial
        // zero.
        EXPECT_EQ(enemy.LastVisiblePosition(), c.seen ? player_->Position() : glm::vec3(0.0f)) << c.name;
        engine::GameObject::Destroy(enemy.GetTransform().Root().GetGameObject());
        // The wall is not part of the room's tree and has to be removed separately, or it would
        // block the following cases.
        if (auto* wall = engine::GameObject::Find("Wall")) engine::GameObject::Destroy(*wall);
        Frames(1);
    }
}

TEST_F(EnemySightTest, AtExactlyTheAttackRangeItStopsAndBeyondItMoves) {
    auto& enemy = Idle();
    enemy.SetAttackRange(4.0f);
    // One enemy takes the distances in turn, so the last entry also shows that it stops again
    // after having wanted to move.
    for (auto [distance, within] : {std::pair{4.0f, true}, {4.01f, false}, {2.0f, true}}) {
        player_->SetPosition({0, 0, distance});
        Frames(1);
        EXPECT_EQ(enemy.IsTargetWithinAttackRange(), within) << distance;
        EXPECT_EQ(enemy.ShouldMove(), !within) << distance;
    }
}

TEST_F(EnemySightTest, DeathStopsTheBehaviourPutsEveryPartOnTheDeadLayerAndNoLongerSees) {
    auto& enemy = Idle();
    int killed = 0;
    auto counting = killed_->AddListener([&] { ++killed; });
    enemy.Init();
    Frames(2);
    ASSERT_TRUE(enemy.IsTargetVisible());
    enemy.GetEntity()->Die(rumpus::gameplay::character::HitInfo{});
    // Raises the death event once more after Die; the count below must stay at 1.
    enemy.GetEntity()->OnDeath().Dispatch(rumpus::gameplay::character::HitInfo{});
    EXPECT_EQ(killed, 1);
    // Read before another frame runs, so death itself has to clear the sight. The check after
    // three more frames shows that updating does not bring it back.
    EXPECT_FALSE(enemy.IsTargetVisible()) << "a corpse would compete for the camera's focus";
    EXPECT_EQ(Current(enemy), "(none)");
    // A std::function, because a lambda held in an auto variable cannot refer to itself. It visits
    // the enemy and its descendants, such as the "Brain" child.
    std::function<void(engine::Transform&)> allDead = [&](engine::Transform& t) {
        EXPECT_EQ(t.GetGameObject().Layer(), kDeadLayer) << t.GetGameObject().Name();
        for (size_t i = 0; i < t.ChildCount(); ++i) allDead(*t.GetChild(i));
    };
    allDead(enemy.GetTransform());
    Frames(3);
    EXPECT_FALSE(enemy.IsTargetVisible());
}

}  // namespace

namespace {

TEST_F(EnemySightTest, ThePackagedDeadLayerTouchesOnlyStaticGeometry) {
    // Drops the names set by the fixture, so that only the packaged settings are tested.
    engine::physics::Layers::Reset();
    CopyPackagedContent("Settings/PhysicsLayers.json");
    engine::physics::Layers::Load(*engine::Resources::LoadJson("Settings/PhysicsLayers"));
    const int dead = engine::physics::Layers::NameToLayer("EnemyDead");
    ASSERT_GE(dead, 0);
    // The loop below skips layers without a name, so a missing "Enemy" layer would otherwise pass
    // unchecked.
    ASSERT_GE(engine::physics::Layers::NameToLayer("Enemy"), 0);
    for (int layer = 0; layer < engine::physics::kLayerCount; ++layer) {
        if (engine::physics::Layers::LayerToName(layer).empty()) continue;
        // Both sides are booleans: the dead layer must collide with the default layer and with no
        // other named one.
        EXPECT_EQ(engine::physics::Layers::Collides(dead, layer), layer == engine::physics::kDefaultLayer)
            << engine::physics::Layers::LayerToName(layer);
    }
}

}  // namespace

namespace {

// A level view whose answer a test can change while the enemy is already running; it starts out
// with no level.
class OneLevelView : public rumpus::gameplay::world::ILevelViewProvider {
  public:
    rumpus::gameplay::world::RumpusLevel* level = nullptr;
    rumpus::gameplay::world::RumpusLevel* Level() const override { return level; }
    void PrepareView() override {}
};

TEST_F(EnemySightTest, ItLooksForTheCharacterOfTheLevelNowPlaced) {
    // The fixture registers only enemy and physics types; the template below also needs
    // RumpusLevel and Character.
    rumpus::core::RegisterGameComponents();
    // The hero stands at z = 4 and the fixture's player at z = 5, so the last seen position tells
    // which of them was found.
    auto roots = engine::TemplateLoader::Build(
        {{"name", "Level"},
         {"components", {{{"type", "RumpusLevel"}, {"character", "Level/Hero"}}}},
         {"children",
          {{{"name", "Hero"},
            {"transform", {{"position", {0, 0, 4}}}},
            {"components", {{{"type", "Character"}}}}}}}},
        scene_, nullptr, "Levels/Test");
    auto view = std::make_shared<OneLevelView>();
    auto& enemy = Idle();
    // Removes the target that Build set, leaving the level view as the source of the character.
    enemy.SetTarget(nullptr);
    enemy.SetServices(view, killed_);
    Frames(1);
    EXPECT_FALSE(enemy.IsTargetVisible()) << "no level placed yet";
    // The view is filled in after the enemy received it, so the enemy has to ask again later
    // instead of keeping the first null answer.
    view->level = roots.at(0)->GetComponent<rumpus::gameplay::world::RumpusLevel>();
    Frames(1);
    EXPECT_TRUE(enemy.IsTargetVisible());
    EXPECT_EQ(enemy.LastVisiblePosition(), glm::vec3(0, 0, 4));
}

}  // namespace
