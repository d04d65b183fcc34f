/*
 * Runs a single behaviour state inside a real enemy and checks what it leaves behind once the
 * machine moves on. The tests build a two-state graph, prepare the enemy, and then call Init,
 * which enters the state under test. Frames drive it until a rule switches to "After". The
 * assertions compare values during the state with values after it: immunity, speed, position and
 * path goal must be given back or stop changing.
 */
#include "game/gameplay/world/enemies/behaviour/states.h"

#include <gtest/gtest.h>

#include "../enemy_fixture.h"
#include "engine/core/random.h"
#include "game/gameplay/world/enemies/room.h"
#include "graph_json.h"

namespace {

using nlohmann::json;
using rumpus::gameplay::character::DamageType;
using testing_support::EnemyTest;
using testing_support::Graph;
using testing_support::Rule;
using testing_support::StateOf;
using testing_support::To;

// The state under test first, left for "After" once `seconds` have passed.
json LeaveAfter(const std::string& kind, const json& params, double seconds) {
    // "After" has no transitions, so the machine stays there and RunUntilLeft has a lasting id to
    // wait for.
    return Graph("S", {StateOf("S", {To("After", Rule("WaitRule", {{"waitTime", seconds}}))}, kind, params),
                       StateOf("After", {})});
}

class StatesTest : public EnemyTest {
  protected:
    // A failed ASSERT here returns from this helper only; the calling test carries on with its
    // remaining checks.
    void RunUntilLeft(const Enemy& enemy) {
        ASSERT_TRUE(engine_->RunUntil([&] { return Current(enemy) == "After"; }, 600));
    }
};

TEST_F(StatesTest, TheDamagedReactionIsImmuneToEverythingAndGivesBackTheAuthoredImmunity) {
    auto document = EnemyDocument(LeaveAfter("DamagedState", json::object(), 0.1));
    // Index 0 is the Entity in the component list of EnemyDocument. The edit has to come before
    // Build, which reads the document.
    EnemyEntry(document)["components"][0]["immune"] = "Kick";
    auto& enemy = Build(document);
    enemy.Init();
    for (auto type : {DamageType::Kick, DamageType::Bullet, DamageType::Slice, DamageType::Lightning})
        EXPECT_TRUE(rumpus::gameplay::character::Overlaps(enemy.GetEntity()->immune, type));
    RunUntilLeft(enemy);
    // Equality, not Overlaps: an immunity still covering all types would overlap Kick as well and
    // go unnoticed.
    EXPECT_EQ(enemy.GetEntity()->immune, DamageType::Kick);
}

TEST_F(StatesTest, RandomMovesWalkToTheRoomFloorAtAScaledSpeedAndGiveTheSpeedBack) {
    // A room on an upper storey: its box floor is at 4.
    for (float factor : {0.3f, 0.7f, 1.3f, 2.9f}) {
        // Reseeding in the loop gives each factor the same random sequence, so only the multiplier
        // differs between passes.
        engine::Random::InitState(3);
        // The box is centred at height 5 and is 2 high, so its floor is 5 - 1 = 4, while the enemy
        // itself stands at 0.
        auto& enemy = MakeEnemy(LeaveAfter("RandomMoveState", {{"speedMultiplier", factor}}, 0.1),
                                json::object(), glm::vec3(0, 5, 0), glm::vec3(10, 2, 10));
        auto& movement = *enemy.GetComponent<PathFollower>();
        // Set before Init, because entering the state is what scales the speed.
        movement.SetSpeed(3.3f);
        enemy.Init();
        EXPECT_FLOAT_EQ(movement.Speed(), 3.3f * factor);
        ASSERT_FALSE(movement.Points().empty());
        const glm::vec3 p = movement.Points().back();
        EXPECT_FLOAT_EQ(p.y, 4.0f) << "on the room's floor, not at height 0";
        // The box reaches 5 from its centre along x and z; the bound is three quarters of that.
        EXPECT_LE(std::abs(p.x), 3.75f);
        EXPECT_LE(std::abs(p.z), 3.75f);
        RunUntilLeft(enemy);
        // Compared exactly: multiplying by the factor and dividing it out again can miss 3.3f by a
        // rounding step, which a tolerant comparison would hide.
        EXPECT_EQ(movement.Speed(), 3.3f) << "factor " << factor;
        engine::GameObject::Destroy(enemy.GetTransform().Root().GetGameObject());
        Frames(1);
    }
}

TEST_F(StatesTest, AJumpLeftHalfWayStopsWhereItWas) {
    auto& enemy = MakeEnemy(
        LeaveAfter("JumpState", {{"jumpHeight", 2}, {"numberOfPoints", 3}, {"duration", 1.0}}, 0.2));
    const glm::vec3 start = enemy.GetTransform().Position();
    enemy.Init();
    auto* jump = dynamic_cast<rumpus::gameplay::world::enemies::JumpState*>(enemy.Machine()->Find("S"));
    ASSERT_NE(jump, nullptr);
    EXPECT_TRUE(jump->IsJumping());
    RunUntilLeft(enemy);
    const glm::vec3 left = enemy.GetTransform().Position();
    // Without real movement before the exit, the equality below would hold for a jump that never
    // began.
    EXPECT_GT(glm::length(left - start), 0.1f) << "it was on its way";
    // 90 frames are 1.5 seconds, more than the 0.8 seconds the jump still had to run.
    Frames(90);
    EXPECT_EQ(enemy.GetTransform().Position(), left) << "the jump went on after the state was left";
}

// Predicts the state's random choice by drawing the same points first. This works only while the
// seed, the box and the number of draws match, with no other draw between the seeding and the
// state's entry.
TEST_F(StatesTest, TheJumpGoesToTheFarthestOfItsPointsFromTheCharacter) {
    const int points = 4;
    engine::Random::InitState(11);
    auto& box = engine::GameObject::Create("Box").AddComponent<engine::physics::BoxCollider>();
    // Same size and place as the default room box of MakeEnemy, so equal random values give equal
    // points.
    box.SetSize({10, 2, 10});
    float farthest = -1.0f;
    for (int i = 0; i < points; ++i) {
        const glm::vec3 d = rumpus::gameplay::world::enemies::RandomPointIn(box) - player_->Position();
        farthest = std::max(farthest, glm::dot(d, d));
    }
    engine::Random::InitState(11);
    auto& enemy = MakeEnemy(LeaveAfter("JumpState", {{"numberOfPoints", points}, {"duration", 0.2}}, 5.0));
    enemy.Init();
    // Half a second: past the 0.2 second jump, yet well before the 5 second wait would leave the
    // state.
    Frames(30);
    const glm::vec3 d = enemy.GetTransform().Position() - player_->Position();
    EXPECT_NEAR(glm::dot(d, d), farthest, 1e-3f);
}

TEST_F(StatesTest, TheChaseRefreshesItsGoalOnItsIntervalUntilItIsLeft) {
    auto& enemy = MakeEnemy(Graph("S", {StateOf("S", {To("After", Rule("DamagedRule"))}, "MoveState",
                                                {{"timeBetweenPositionUpdates", 0.25}}),
                                        StateOf("After", {})}));
    auto& movement = *enemy.GetComponent<PathFollower>();
    enemy.Init();
    Frames(20);
    ASSERT_FALSE(movement.Points().empty());
    EXPECT_EQ(movement.Points().back(), player_->Position());
    player_->SetPosition({3, 0, 5});
    // The interval of 0.25 seconds is 15 frames, so 16 frames contain at least one refresh.
    Frames(16);
    EXPECT_EQ(movement.Points().back(), glm::vec3(3, 0, 5));
    // The hit event is raised directly instead of through TakeHit, just to satisfy DamagedRule.
    enemy.GetEntity()->OnHit().Dispatch(rumpus::gameplay::character::HitInfo{});
    Frames(1);
    ASSERT_EQ(Current(enemy), "After");
    player_->SetPosition({-3, 0, 5});
    // One second spans four refresh intervals, so a refresh still running would have picked up the
    // new position.
    Frames(60);
    EXPECT_EQ(movement.Points().back(), glm::vec3(3, 0, 5)) << "the refresh outlived its state";
}

}  // namespace
