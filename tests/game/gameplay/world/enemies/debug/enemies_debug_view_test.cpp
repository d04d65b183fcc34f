// The enemies page lists each enemy with its state, health and sight, from before its start to
// after its death.
#include "game/gameplay/world/enemies/debug/enemies_debug_view.h"

#include <gtest/gtest.h>

#include "../behaviour/graph_json.h"
#include "../enemy_fixture.h"

namespace {

using rumpus::gameplay::world::enemies::EnemiesDebugView;
using testing_support::Graph;
using testing_support::Rule;
using testing_support::StateOf;
using testing_support::To;

class EnemiesDebugViewTest : public testing_support::EnemyTest {};

TEST_F(EnemiesDebugViewTest, EachEnemyShowsItsStateHealthAndSightUntilItDies) {
    // The character stands 5 away, inside the detection range of 10, so VisibleRule moves the
    // machine on once sight has been updated.
    auto& enemy = MakeEnemy(
        Graph("Watch", {StateOf("Watch", {To("Chase", Rule("VisibleRule"))}), StateOf("Chase", {})}));
    auto rows = EnemiesDebugView::Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Enemy");
    // The row exists already, although the machine has no current state before Init.
    EXPECT_EQ(rows[0].state, "(not started)");
    EXPECT_EQ(rows[0].maxHealth, 1);

    enemy.Init();
    // Rows are fetched again after each step, because the earlier result describes an earlier
    // moment.
    rows = EnemiesDebugView::Rows();
    EXPECT_EQ(rows.at(0).state, "Watch");
    // Init alone does not look for the target; sight turns true in the frames that follow.
    EXPECT_FALSE(rows.at(0).seesTarget);
    Frames(3);
    rows = EnemiesDebugView::Rows();
    EXPECT_EQ(rows.at(0).state, "Chase");
    EXPECT_TRUE(rows.at(0).seesTarget);
    EXPECT_EQ(rows.at(0).health, 1);

    // Lets the entity's opening period of refused hits pass, or the kill would not count.
    Frames(10);
    rumpus::gameplay::character::HitInfo kill;
    kill.damage = 1;
    enemy.GetEntity()->TakeHit(kill);
    // No frame runs between the hit and this call, so the page must show the death at once and
    // still list the enemy.
    rows = EnemiesDebugView::Rows();
    EXPECT_EQ(rows.at(0).state, "(dead)");
    EXPECT_EQ(rows.at(0).health, 0);
    EXPECT_FALSE(rows.at(0).seesTarget);
}

}  // namespace
