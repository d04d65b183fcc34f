// The gunship and the throw: it faces the character whichever way it flies, its missile leaves
// only once the bend is complete, and a throw starts half way to its aim, level with alignAxis.
#include <gtest/gtest.h>

#include "../abilities/ability_fixture.h"
#include "../behaviour/graph_json.h"
#include "game/gameplay/character/hands/register_components.h"
#include "game/gameplay/character/hands/throwable.h"
#include "game/gameplay/world/enemies/abilities/thrower.h"
#include "game/gameplay/world/enemies/movement/helicopter_movement.h"

namespace {

using nlohmann::json;
using testing_support::Graph;
using testing_support::Rule;
using testing_support::StateOf;
using testing_support::To;
namespace enemies = rumpus::gameplay::world::enemies;

// Extends the ability fixture with a helicopter enemy, its missile template and a cleanup that
// lets one test build several gunships in turn.
class GunshipTest : public testing_support::AbilityTest {
  protected:
    void SetUp() override {
        AbilityTest::SetUp();
        rumpus::gameplay::hands::RegisterHandsComponents();
        // Written in SetUp so that the file exists before a Thrower refers to it by its path
        // without the extension.
        WriteJson("Throwables/Missile.json",
                  {{"name", "Missile"}, {"components", {{{"type", "Throwable"}, {"throwSpeed", 0}}}}});
    }
    // A flying enemy with a silent throw from a hand 2 above its root and a bending body.
    Enemy& Gunship(const json& machine, bool alignAxis = true) {
        auto document = EnemyDocument(machine);
        auto& enemy = EnemyEntry(document);
        // Replaces the PathFollower at index 2 of the component list, so the enemy has one
        // movement component and not two.
        enemy["components"][2] = {{"type", "HelicopterMovement"}, {"speed", 4}, {"rotationSpeed", 3600}};
        enemy["components"].push_back({{"type", "EnemyAnimator"}});
        // Appended after "Brain". The holdPoint path must match the names in this tree, from
        // "Room" down to "Hand".
        enemy["children"].push_back(
            {{"name", "Missiles"},
             {"components",
              {{{"type", "EmptyAnimatorComponent"}},
               {{"type", "Thrower"},
                {"throwable", "Throwables/Missile"},
                {"holdPoint", "Room/Enemy/Missiles/Hand"},
                {"alignAxis", alignAxis}},
               {{"type", "ThrowComponent"}}}},
             {"children", {{{"name", "Hand"}, {"transform", {{"position", {0, 2, 0}}}}}}}});
        enemy["children"].push_back(
            {{"name", "Rig"},
             {"components", {{{"type", "HelicopterAnimatorComponent"}, {"model", "Room/Enemy/Rig/Model"}}}},
             {"children", {{{"name", "Model"}}}}});
        return Build(document);
    }
    // Removes thrown missiles as well as the room, so the next case starts with neither.
    static void Clear(Enemy& enemy) {
        while (auto* missile = engine::GameObject::Find("Missile")) {
            // The new name keeps Find from returning the same object again if it still exists
            // after Destroy, which would make the loop endless.
            missile->SetName("Gone");
            engine::GameObject::Destroy(*missile);
        }
        engine::GameObject::Destroy(enemy.GetTransform().Root().GetGameObject());
    }
};

TEST_F(GunshipTest, ItFacesTheCharacterWhicheverWayItFlies) {
    auto& enemy = Gunship(testing_support::Graph("Idle", {StateOf("Idle", {}, "State")}));
    enemy.Init();
    player_->SetPosition({0, 0, 5});
    // The flight goes along +x, while at its end the character lies towards (-1, 0, 1), 135
    // degrees away. An enemy facing its flight direction would clearly fail the check below.
    enemy.MoveTo({5, 0, 0});
    // Two seconds, enough for 5 units at speed 4, which take 1.25.
    Frames(120);
    EXPECT_TRUE(enemy.IsPointReached());
    EXPECT_LT(glm::distance(enemy.GetTransform().Position(), glm::vec3(5, 0, 0)), 0.71f);
    glm::vec3 toPlayer = player_->Position() - enemy.GetTransform().Position();
    // Height is removed before normalizing, so only the heading is compared. A dot product above
    // 0.999 allows less than 3 degrees of error.
    toPlayer = glm::normalize(glm::vec3(toPlayer.x, 0, toPlayer.z));
    EXPECT_GT(glm::dot(enemy.GetTransform().Forward(), toPlayer), 0.999f)
        << "it faces the character, not the way it flew";
}

TEST_F(GunshipTest, TheMissileLeavesOnlyOnceTheBendIsComplete) {
    // Leaving after 0.1 seconds interrupts the bend, so no missile is expected; one second is long
    // enough for exactly one.
    for (auto [stay, fired] : {std::pair{0.1, 0}, std::pair{1.0, 1}}) {
        SCOPED_TRACE(stay);
        auto& enemy =
            Gunship(Graph("Missile", {StateOf("Missile", {To("Rest", Rule("WaitRule", {{"waitTime", stay}}))},
                                              "HelicopterMissileState"),
                                      StateOf("Rest", {}, "State")}));
        int thrown = 0;
        Ability<enemies::ThrowComponent>(enemy).GetThrower()->OnThrow().AddListener(
            [&](rumpus::gameplay::hands::Throwable&) { ++thrown; });
        Frames(1);
        enemy.Init();
        // 1.5 seconds outlast both waits. In the short case 1.4 seconds remain after the exit, in
        // which a throw that was not cancelled would show up.
        Frames(90);
        EXPECT_EQ(Current(enemy), "Rest");
        EXPECT_EQ(thrown, fired);
        Clear(enemy);
        Frames(1);
    }
}

TEST_F(GunshipTest, AThrowStartsHalfWayToItsAimAndFliesLevelWithAlignAxis) {
    struct Case {
        bool alignAxis;
        glm::vec3 target, start, direction;
    };
    // The starts are half way from the enemy's root at the origin, not from the hand at height 2.
    // With alignAxis the aim takes the hand's height: (0, 2, 4) gives (0, 1, 2). Without it, the
    // start at 1.25 and the direction (0, 0.5, 4) both fit an aim at (0, 2.5, 4).
    const Case cases[] = {
        {true, {0, 0, 4}, {0, 1, 2}, {0, 0, 1}},
        {false, {0, 0, 4}, {0, 1.25f, 2}, glm::normalize(glm::vec3(0, 0.5f, 4))},
        // Straight above the hand: no level direction, so the throwable keeps its own forward.
        {true, {0, 3, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignAxis << " at " << c.target.y);
        auto& enemy = Gunship(Graph("Idle", {StateOf("Idle", {}, "State")}), c.alignAxis);
        enemy.Init();
        player_->SetPosition(c.target);
        int thrown = 0;
        auto& thrower = *Ability<enemies::ThrowComponent>(enemy).GetThrower();
        // Position and direction are checked inside the event, before a frame can move the
        // throwable.
        thrower.OnThrow().AddListener([&](rumpus::gameplay::hands::Throwable& t) {
            ++thrown;
            EXPECT_LT(glm::distance(t.GetTransform().Position(), c.start), 1e-4f);
            EXPECT_LT(glm::distance(t.Direction(), c.direction), 1e-4f);
        });
        thrower.Throw();
        // Throw raises the event before it returns, so no frame is needed. The count also proves
        // that the checks in the listener ran.
        EXPECT_EQ(thrown, 1);
        Clear(enemy);
        Frames(1);
    }
}

}  // namespace
