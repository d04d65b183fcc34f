/*
 * Drives enemy state machines frame by frame from small inline graphs and checks which state is
 * current, what was announced and which graphs are refused. A graph becomes an enemy through
 * MakeEnemy, or through EnemyDocument and Build where the document needs more objects; Init then
 * enters the initial state, and the transitions are tried in the frames that follow. Listeners are
 * attached between building and Init so that they see the first entry. Most checks count frames,
 * so they depend on a machine making at most one change per frame.
 */
#include <gtest/gtest.h>

#include "../enemy_fixture.h"
#include "engine/core/random.h"
#include "engine/physics/components/shape_colliders.h"
#include "game/core/helpers/physics_relays.h"
#include "graph_json.h"

namespace {

using nlohmann::json;
using testing_support::EnemyTest;

using testing_support::Graph;
using testing_support::Rule;
using testing_support::StateOf;
using testing_support::To;

class StateMachineTest : public EnemyTest {
  protected:
    // 50 m away along z, far enough for the enemy to lose sight of it. The rules notice this once
    // perception has run again, not at the call.
    void HideThePlayer() { player_->SetPosition({0.0f, 0.0f, 50.0f}); }
};

// The player is in sight, so the first rule fails; the second and third both hold but lead to
// different states. Ending in C shows that the earlier one is taken.
TEST_F(StateMachineTest, TheFirstValidRuleInListedOrderWins) {
    auto& enemy =
        MakeEnemy(Graph("A", {StateOf("A", {To("B", Rule("NotVisibleRule")), To("C", Rule("ValidRule")),
                                            To("B", Rule("ValidRule"))}),
                              StateOf("B", {}), StateOf("C", {})}));
    enemy.Init();
    // Init enters A without trying its rules, although ValidRule holds already; the first frame
    // does that.
    EXPECT_EQ(Current(enemy), "A");
    Frames(1);
    EXPECT_EQ(Current(enemy), "C");
}

// While the player is seen, VisibleRule takes the machine from A to B before the counting rule is
// reached, and B leads straight back. Once the player is hidden, the counting rule is reached and
// needs three counts.
TEST_F(StateMachineTest, ACountingRuleCountsOnlyTheEvaluationsItIsReachedIn) {
    auto& enemy = MakeEnemy(Graph(
        "A",
        {StateOf("A", {To("B", Rule("VisibleRule")),
                       To("C", Rule("MultipleMoveRule",
                                    {{"state", "C"}, {"rule", Rule("ValidRule")}, {"numberOfMoves", 3}}))}),
         StateOf("B", {To("A", Rule("ValidRule"))}), StateOf("C", {})}));
    enemy.Init();
    Frames(20);  // seen: A and B take turns, the counter behind the visible rule stays at 0
    ASSERT_NE(Current(enemy), "C");
    HideThePlayer();
    // Three counts cannot fit into two frames, so being in C by now would mean that earlier frames
    // had been counted. The six frames in total leave room for one frame of late perception, one
    // to return from B and three to count.
    Frames(2);  // perception and the machine may run in either order within the frame
    const bool early = Current(enemy) == "C";
    Frames(4);
    EXPECT_FALSE(early) << "counted while behind a valid rule";
    EXPECT_EQ(Current(enemy), "C");
}

TEST_F(StateMachineTest, ASelfTransitionExitsAndReentersEveryFrameAndChangesAreAnnounced) {
    auto& enemy = MakeEnemy(Graph("A", {StateOf("A", {To("A", Rule("ValidRule"))})}));
    State* a = enemy.Machine()->Find("A");
    std::vector<std::string> log;
    a->OnEnter().AddListener([&] { log.push_back("enter"); });
    a->OnExit().AddListener([&] { log.push_back("exit"); });
    int changes = 0;
    enemy.Machine()->OnStateChanged().AddListener([&](State& s) {
        ++changes;
        EXPECT_EQ(&s, a);
        EXPECT_EQ(log.back(), "enter") << "announced once the new state has been entered";
    });
    enemy.Init();
    EXPECT_EQ(changes, 0) << "the initial entry is not a change";
    Frames(3);
    // Init gives the first "enter", and each of the three frames adds an "exit" and an "enter",
    // which makes seven entries but three changes.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit", "enter", "exit", "enter", "exit", "enter"}));
    EXPECT_EQ(changes, 3);
}

TEST_F(StateMachineTest, WaitRulesLeaveOnlyOnceTheirTimeIsStrictlyOverAndProbabilityGatesThem) {
    struct Case {
        const char* name;
        json rule;
        int leaveNoEarlierThan;  // frames of 1/60 s
        int leaveNoLaterThan;    // -1: never within 200 frames
    };
    const json wait = Rule("WaitRule", {{"waitTime", 0.25}});
    // At 1/60 s a frame, 0.25 s is 15 frames. The time must be strictly over, so the frame that
    // lands on the limit may or may not pass through rounding, and the range allows two more. For
    // the same reason a wait of 0 still takes a frame.
    const Case cases[] = {
        {"wait 0", Rule("WaitRule", {{"waitTime", 0}}), 1, 2},
        {"wait 0.25 s", wait, 15, 17},
        {"probability 1", Rule("WaitWithProbabilityRule", {{"waitRule", wait}, {"probability", 1}}), 15, 17},
        {"probability 0", Rule("WaitWithProbabilityRule", {{"waitRule", wait}, {"probability", 0}}), 200, -1},
    };
    for (const auto& c : cases) {
        // The same seed for each case makes the probability draws repeatable.
        engine::Random::InitState(7);
        auto& enemy = MakeEnemy(Graph("A", {StateOf("A", {To("B", c.rule)}), StateOf("B", {})}));
        enemy.Init();
        int frames = 0;
        // Ends with the number of frames spent in A, or at 200 for a rule that must never let go.
        while (Current(enemy) == "A" && frames < 200) {
            Frames(1);
            ++frames;
        }
        if (c.leaveNoLaterThan < 0) {
            EXPECT_EQ(Current(enemy), "A") << c.name;
        } else {
            EXPECT_GE(frames, c.leaveNoEarlierThan) << c.name;
            EXPECT_LE(frames, c.leaveNoLaterThan) << c.name;
        }
        // Removes the whole scene root, player included, and runs a frame so that the removal has
        // taken effect before the next case builds its own.
        engine::GameObject::Destroy(enemy.GetTransform().Root().GetGameObject());
        Frames(1);
    }
}

// A and B both wait for a hit. If the latch outlived the change, a single hit would carry the
// machine on from B to C; instead the second move needs a second hit.
TEST_F(StateMachineTest, AHitLatchesTheDamagedRuleUntilTheNextStateChange) {
    auto& enemy = MakeEnemy(Graph("A", {StateOf("A", {To("B", Rule("DamagedRule"))}),
                                        StateOf("B", {To("C", Rule("DamagedRule"))}), StateOf("C", {})}));
    enemy.Init();
    Frames(3);
    EXPECT_EQ(Current(enemy), "A");
    enemy.GetEntity()->OnHit().Dispatch(rumpus::gameplay::character::HitInfo{});
    Frames(1);
    EXPECT_EQ(Current(enemy), "B");
    Frames(3);
    EXPECT_EQ(Current(enemy), "B") << "the change to B released the latch";
    enemy.GetEntity()->OnHit().Dispatch(rumpus::gameplay::character::HitInfo{});
    Frames(1);
    EXPECT_EQ(Current(enemy), "C");
}

// Unlike the damaged rule, this latch survives state changes: after one entry, A leads to B again
// each time the machine comes back to it, which gives the alternation checked at the end.
TEST_F(StateMachineTest, ATriggerRuleLatchesForGoodAndKeepsTheSourcesOtherListener) {
    engine::Registry::Register<rumpus::core::TriggerSource>("TriggerSource");
    auto document = EnemyDocument(
        Graph("A", {StateOf("A", {To("B", Rule("TriggerEnteredRule", {{"source", "Room/Gate"}}))}),
                    StateOf("B", {To("A", Rule("ValidRule"))})}));
    // Added to the document's root, beside the enemy, which is where the path "Room/Gate" looks
    // for it.
    document["children"].push_back(
        {{"name", "Gate"},
         {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "TriggerSource"}}}}});
    auto& enemy = Build(document);
    auto& gate = *engine::GameObject::Find("Gate")->GetComponent<rumpus::core::TriggerSource>();
    int before = 0;
    // Set before Init, so a count of 1 shows that this handler is still called after the rule has
    // begun to listen to the same source.
    gate.OnEnter = [&](engine::physics::Collider&) { ++before; };
    enemy.Init();
    Frames(3);
    EXPECT_EQ(Current(enemy), "A");
    // Calls the trigger handler directly with the gate's own collider, so no physics overlap is
    // needed.
    gate.OnTriggerEnter(*engine::GameObject::Find("Gate")->GetComponent<engine::physics::BoxCollider>());
    EXPECT_EQ(before, 1);
    for (const char* expected : {"B", "A", "B", "A"}) {
        Frames(1);
        EXPECT_EQ(Current(enemy), expected);
    }
}

// Stopping before Init leaves no current state. Stopping after it exits the current state once,
// and the ValidRule loop must not enter or exit A again in later frames.
TEST_F(StateMachineTest, StopEndsTheBehaviourForGoodAndIsSafeBeforeInit) {
    auto& early = MakeEnemy(Graph("A", {StateOf("A", {})}));
    early.Machine()->Stop();
    EXPECT_EQ(Current(early), "(none)");
    auto& enemy = MakeEnemy(Graph("A", {StateOf("A", {To("A", Rule("ValidRule"))})}));
    int exits = 0;
    enemy.Machine()->Find("A")->OnExit().AddListener([&] { ++exits; });
    enemy.Init();
    enemy.Machine()->Stop();
    EXPECT_EQ(exits, 1);
    Frames(3);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(enemy.Machine()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enemy.Machine()->Find("A")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(enemy.GetGameObject().ActiveSelf()) << "the body stays";
}

TEST_F(StateMachineTest, BadGraphsAreLoadErrorsNamingTheTemplateAndTheState) {
    struct Case {
        const char* name;
        json machine;
        std::string expected;
    };
    // These graphs must fail while the template is being built, before Init or any frame. The
    // unknown initial state has no owning state to name, so its message carries just the missing
    // id.
    const Case cases[] = {
        {"unknown state kind", Graph("A", {StateOf("A", {}, "FlyState")}),
         "state 'A': unknown state kind 'FlyState'"},
        {"unknown rule kind", Graph("A", {StateOf("A", {To("A", Rule("SometimesRule"))})}),
         "state 'A': unknown rule kind 'SometimesRule'"},
        {"unknown target", Graph("A", {StateOf("A", {To("Z", Rule("ValidRule"))})}),
         "state 'A': no state 'Z'"},
        {"unknown initial", Graph("Q", {StateOf("A", {})}), "no state 'Q'"},
        {"twice the same id", Graph("A", {StateOf("A", {}), StateOf("A", {})}),
         "state 'A': the id is used twice"},
        {"no jump points", Graph("J", {StateOf("J", {}, "JumpState", {{"numberOfPoints", 0}})}),
         "state 'J': numberOfPoints must be at least 1"},
        {"zero speed factor", Graph("R", {StateOf("R", {}, "RandomMoveState", {{"speedMultiplier", 0}})}),
         "state 'R': speedMultiplier must be above 0"},
        {"wait rule that is none",
         Graph("A",
               {StateOf("A", {To("A", Rule("WaitWithProbabilityRule", {{"waitRule", Rule("ValidRule")}}))})}),
         "state 'A': \"waitRule\" must be a WaitRule"},
    };
    // Counted once before all the cases, so objects left behind by any one failed build would show
    // in the comparison at the end.
    const size_t before = engine_->GetWorld().ObjectCount();
    for (const auto& c : cases) {
        try {
            MakeEnemy(c.machine);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const engine::TemplateError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Enemies/Test"), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << c.name << ": " << what;
        }
    }
    EXPECT_EQ(engine_->GetWorld().ObjectCount(), before) << "nothing is left of a failed build";
}

TEST_F(StateMachineTest, AMachineOnTheEnemysRootIsRejected) {
    auto document = EnemyDocument(Graph("A", {StateOf("A", {})}));
    auto& enemy = document["children"][1];
    // Copied by value, because the children that hold the original are cleared two lines below.
    // Clearing them leaves the machine on the root as the only one, so the error cannot come from
    // there being two.
    auto machine = enemy["children"][0]["components"][0];
    enemy["components"].push_back(machine);
    enemy["children"] = json::array();
    try {
        engine::TemplateLoader::Build(document, scene_, nullptr, "Enemies/Test");
        FAIL() << "loaded";
    } catch (const engine::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("below the enemy's root"), std::string::npos) << e.what();
    }
}

}  // namespace
