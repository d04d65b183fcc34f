// The camera's focus: the best registered point after the hold time, the order among equals, a
// lead lost before the hold ends, points that die or outlive their level.
#include <gtest/gtest.h>

#include <limits>

#include "game/gameplay/world/level/scope_step_focus.h"
#include "level_fixture.h"

namespace {

using rumpus::gameplay::world::Poi;

// A point whose priority the test sets.
class ValuePoi : public Poi {
  public:
    // Read afresh by every Priority() call, so a test can change the rank of a point that is
    // already registered.
    float value = 0.0f;
    float Priority() const override { return value; }
};

class PoiScopeTest : public testing_support::LevelWorldTest {
  protected:
    void SetUp() override {
        LevelWorldTest::SetUp();
        // The room's own point would compete: these tests bring their own.
        Level({{}}).GetTransform().Find("Room 0/Poi")->GetGameObject().SetActive(false);
        // Dispatched once the level exists, so the scope begins each test with a started level and
        // no focus.
        Injector().GetInstance<rumpus::levels::LevelStarted>()->Dispatch();
        Frames(1);
    }
    // Creates the point but does not register it: the order among equals follows the Registrate
    // calls, not the order of creation. The frame inside also moves the clock on a little.
    ValuePoi& Point(const std::string& name, float priority) {
        auto& o = engine::GameObject::Create(name);
        auto& poi = o.AddComponent<ValuePoi>();
        poi.value = priority;
        Frames(1);  // started and injected
        return poi;
    }
    // An empty name means that no point has the focus.
    std::string Focus() const {
        auto* poi = scope_->Current();
        return poi ? poi->GetGameObject().Name() : "";
    }
    // Game seconds.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(PoiScopeTest, TheBestPointTakesTheFocusAfterTheHoldAmongEqualsTheFirstRegistered) {
    struct Case {
        const char* name;
        float a, b;
        const char* focus;
    };
    // Comparisons such as < are false with this value, so it needs a rank of its own: against 9 it
    // loses and B wins, and two of them fall back on the order of registration, so A wins.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"lower wins", 5, 1, "B"},
        {"equal: the first registered", 1, 1, "A"},
        {"not a number comes last", nan, 9, "B"},
        {"not a number alone still wins", nan, nan, "A"},
    };
    for (const auto& c : cases) {
        auto& a = Point("A", c.a);
        auto& b = Point("B", c.b);
        a.Registrate();
        b.Registrate();
        Run(0.1);
        EXPECT_EQ(Focus(), "") << c.name << ": before the hold";
        // Together with the 0.1 s before, this is 0.4 s, past the hold of 0.2.
        Run(0.3);
        EXPECT_EQ(Focus(), c.focus) << c.name;
        Run(1);
        EXPECT_EQ(Focus(), c.focus) << c.name << ": it stays";
        engine::GameObject::Destroy(a.GetGameObject());
        engine::GameObject::Destroy(b.GetGameObject());
        // Starting the level again clears the focus; the next case expects none before its hold.
        Injector().GetInstance<rumpus::levels::LevelStarted>()->Dispatch();
        Frames(1);
    }
}

TEST_F(PoiScopeTest, ALeadLostBeforeTheHoldNeverTakesTheFocus) {
    auto& a = Point("A", 5);
    a.Registrate();
    Run(0.5);
    ASSERT_EQ(Focus(), "A");
    auto& b = Point("B", 1);
    b.Registrate();
    // B leads for only 0.1 s of the 0.2 it needs, then withdraws.
    Run(0.1);
    b.Unregistrate();
    Run(1);
    EXPECT_EQ(Focus(), "A");
    // The hold counts from the last confirmation of the focus, not from the first lead.
    b.Registrate();
    Run(0.1);
    EXPECT_EQ(Focus(), "A");
    // 0.3 s after B came back its lead has lasted longer than the hold, where 0.1 s was too short.
    Run(0.2);
    EXPECT_EQ(Focus(), "B");
}

TEST_F(PoiScopeTest, ADestroyedPointDropsOutAndTheNextBestTakesOver) {
    // The focused point goes, or one the scope still weighs while the focus moves on.
    for (const char* gone : {"A", "B"}) {
        ValuePoi* points[] = {&Point("A", 1), &Point("B", 2), &Point("C", 3)};
        for (auto* p : points) p->Registrate();
        Run(0.5);
        ASSERT_EQ(Focus(), "A");
        // The letter gives the index: 'A' - 'A' is 0 and 'B' - 'A' is 1.
        engine::GameObject::Destroy(points[gone[0] - 'A']->GetGameObject());
        Run(0.5);
        if (std::string(gone) == "B") {
            EXPECT_EQ(Focus(), "A");
            // A lower value wins, so raising A from 1 to 9 puts C, at 3, in the lead. This shows
            // that the destroyed B, which stood at 2, is no longer weighed.
            points[0]->value = 9;
            Run(0.5);
        }
        EXPECT_EQ(Focus(), std::string(gone) == "A" ? "B" : "C") << gone << " destroyed";
        EXPECT_EQ(scope_->Registered().size(), 2u) << gone << " destroyed";
        for (auto* poi : scope_->Registered()) engine::GameObject::Destroy(poi->GetGameObject());
        Injector().GetInstance<rumpus::levels::LevelStarted>()->Dispatch();
        Frames(1);
    }
}

TEST_F(PoiScopeTest, AFocusChangeBlendsTheGroupFromJustAheadToTheNewPointAndEnds) {
    int ended = 0;
    // The listener refers to the local counter. The connection is declared after it, so it is
    // dropped first when the test ends.
    ioc::ScopedConnection blendEnd = scope_->OnBlendEnd().AddListener([&] { ++ended; });
    auto& a = Point("A", 1);
    a.Registrate();
    Run(0.3);
    ASSERT_EQ(Focus(), "A");
    EXPECT_EQ(scope_->GroupEntry(0).target.Get(), &a.GetTransform());
    // The hold takes 0.2 of the 0.3 s, so the blend has run for about 0.1 s and the weight is near
    // 0.2.
    EXPECT_LT(scope_->GroupEntry(0).weight, 0.5f);
    Run(0.6);  // blend speed 2: half a second
    // Compared exactly: a finished blend must land on 1 and 0, not close to them.
    EXPECT_EQ(scope_->GroupEntry(0).weight, 1.0f);
    EXPECT_EQ(scope_->GroupEntry(1).weight, 0.0f);
    EXPECT_EQ(ended, 1);
    a.Registrate();  // again: no new blend
    Run(0.5);
    EXPECT_EQ(ended, 1);
}

TEST_F(PoiScopeTest, TheRegistrationsOfALevelEndWithIt) {
    auto& a = Point("A", 1);
    a.Registrate();
    // No frame runs before the check, so the list has to be emptied during the dispatch itself.
    Injector().GetInstance<rumpus::levels::LevelEnded>()->Dispatch();
    EXPECT_TRUE(scope_->Registered().empty());
}

TEST_F(PoiScopeTest, ADeadEnemysPointLeavesAtOnce) {
    auto& level = *view_->Level();
    auto& enemyObject = engine::GameObject::Create("Enemy");
    enemyObject.GetTransform().SetPosition({0, 0, 3});
    auto& entity = enemyObject.AddComponent<Entity>();
    auto& enemy = enemyObject.AddComponent<rumpus::gameplay::world::enemies::Enemy>();
    // The character is at the origin and the enemy at z 3, which gives the priority of 3 expected
    // below: the nearer enemy ranks better.
    enemy.SetTarget(&level.Character()->GetTransform());
    auto& poiObject = engine::GameObject::Create("Sight");
    poiObject.GetTransform().SetParent(&enemyObject.GetTransform(), false);
    auto& poi = poiObject.AddComponent<rumpus::gameplay::world::DistanceToPlayerPoi>();
    poi.Load({{"canGoOutOfSight", false}},
             *std::make_unique<engine::LoadContext>(std::vector<engine::GameObject*>{}));
    // The point registers itself during these frames; the test never calls Registrate.
    Frames(3);
    ASSERT_EQ(scope_->Registered().size(), 1u);
    EXPECT_NEAR(poi.Priority(), 3.0f, 1e-4f);
    // Checked at once and again two frames later: the point must leave with the death and must not
    // register itself again afterwards.
    entity.Die({});
    EXPECT_TRUE(scope_->Registered().empty());
    Frames(2);
    EXPECT_TRUE(scope_->Registered().empty());
}

}  // namespace

namespace {

TEST_F(PoiScopeTest, TheStairsStepPointsTakeTheFocusThroughTheScope) {
    rumpus::gameplay::world::ScopeStepFocus steps;
    // ScopeStepFocus is a plain object here, not a component, so the test injects it itself.
    Injector().InjectInto(steps);
    auto& room = Point("Room", 10);
    room.Registrate();
    Run(0.5);
    ASSERT_EQ(Focus(), "Room");
    auto& step = engine::GameObject::Create("Step").GetTransform();
    // The point ends up on the step's own object, since Focus() below reads the name "Step". It
    // beats the room's 10 and still has to wait out the hold.
    steps.Focus(step);
    Run(0.3);
    EXPECT_EQ(Focus(), "Step");
    steps.Release(step);
    Run(0.3);
    EXPECT_EQ(Focus(), "Room");
    // The speed is written straight into the scope and read back from it, and the blend end signal
    // is the scope's own object, so listeners added through either one hear the same event.
    steps.SetBlendSpeed(7);
    EXPECT_EQ(scope_->blendSpeed, 7);
    EXPECT_EQ(steps.BlendSpeed(), 7);
    EXPECT_EQ(&steps.OnBlendEnd(), &scope_->OnBlendEnd());
}

}  // namespace
