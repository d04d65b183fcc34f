// The rooms around the camera's focus, the current room that only moves forward, and what the
// ranged legs may aim at.
#include <gtest/gtest.h>

#include "engine/log/log_sinks.h"
#include "engine/physics/components/shape_colliders.h"
#include "level_fixture.h"

namespace {

using testing_support::RoomSpec;

// The tests reach the level's RoomOrdering through Ordering and move the focus through the rooms'
// points, either by calling the ordering directly or by raising the focus signal.
class RoomOrderingTest : public testing_support::LevelWorldTest {
  protected:
    RoomOrdering& Ordering(RumpusLevel& level) { return *level.Rooms(); }
    // Looks the point up by its path below the level, such as "Room 1/Poi". The result is
    // dereferenced unchecked, so the room must exist.
    rumpus::gameplay::world::Poi& PoiOf(RumpusLevel& level, int room) {
        return *level.GetTransform()
                    .Find("Room " + std::to_string(room) + "/Poi")
                    ->GetGameObject()
                    .GetComponent<rumpus::gameplay::world::Poi>();
    }
};

TEST_F(RoomOrderingTest, TheFocusedRoomAndTheRoomsAheadAreActiveTheOneBehindKeepsItsState) {
    struct Case {
        int rooms, ahead, focus;
        const char* expected;  // per room: 1 active, 0 inactive, k as before
    };
    // The number ahead includes the focused room: with 2 ahead and focus 3, rooms 3 and 4 are on,
    // room 2 keeps its state and the rest are off. Near the end the range stops at the last room,
    // so 5 ahead in a level of 3 with focus 1 gives "k11".
    const Case cases[] = {
        {6, 2, 3, "00k110"}, {6, 2, 0, "110000"}, {6, 2, 5, "000Ok1"},
        {6, 1, 2, "0k1000"}, {3, 5, 1, "k11"},    {6, 0, 2, "0k1000"},  // 0 ahead is taken as 1
    };
    for (const auto& c : cases) {
        // A capital O in the table stands for 0 and is replaced before the comparison.
        std::string expected = c.expected;
        std::replace(expected.begin(), expected.end(), 'O', '0');
        auto& level = BuildLevel(AreaDocument(std::vector<RoomSpec>(c.rooms), c.ahead));
        // Starting once with all rooms on and once with all off shows that a "k" room is really
        // left alone: its expected state is whatever it had before.
        for (bool before : {true, false}) {
            const auto rooms = Ordering(level).Rooms();
            for (auto* room : rooms) room->GetGameObject().SetActive(before);
            Ordering(level).OnPoiChanged(PoiOf(level, c.focus));
            for (int i = 0; i < c.rooms; ++i) {
                const bool want = expected[i] == 'k' ? before : expected[i] == '1';
                EXPECT_EQ(rooms[i]->GetGameObject().ActiveSelf(), want)
                    << c.rooms << " rooms, " << c.ahead << " ahead, focus " << c.focus << ", room " << i
                    << ", all " << (before ? "active" : "inactive") << " before";
            }
        }
        engine::GameObject::Destroy(level.GetGameObject());
        Frames(1);
    }
}

TEST_F(RoomOrderingTest, NoRoomsAheadIsRaisedToOneWithAWarning) {
    // The capture has to be open before the level is built, because the warning is looked for
    // right after building.
    engine::ScopedLogCapture log;
    auto& level = BuildLevel(AreaDocument(std::vector<RoomSpec>(3), 0));
    EXPECT_EQ(Ordering(level).VisibleRoomsAhead(), 1);
    EXPECT_TRUE(log->Contains("visibleRoomsAhead"));
}

TEST_F(RoomOrderingTest, TheCurrentRoomMovesForwardOnlyAndTheLastIsAlsoTheNext) {
    auto& level = BuildLevel(AreaDocument(std::vector<RoomSpec>(4)));
    auto& ordering = Ordering(level);
    auto rooms = ordering.Rooms();
    EXPECT_EQ(ordering.CurrentRoom(), rooms[0]);
    EXPECT_EQ(ordering.NextRoom(), rooms[1]);
    // Each pair is the room registered and the index expected afterwards. Registering 2 skips over
    // room 1, registering 1 and 0 then changes nothing, 3 moves on, and 2 no longer leads back.
    const std::pair<int, int> steps[] = {{2, 2}, {1, 2}, {0, 2}, {3, 3}, {2, 3}};
    for (auto [registered, current] : steps) {
        PoiOf(level, registered).Registrate();
        EXPECT_EQ(ordering.CurrentIndex(), current) << "after room " << registered;
    }
    EXPECT_EQ(ordering.NextRoom(), rooms[3]);
}

TEST_F(RoomOrderingTest, RangedTargetsAreTheLiveOnesInReachAndTheNextRoomsUnlessHidden) {
    auto& level = BuildLevel(AreaDocument(
        {{{{{0, 0, 3}, 1}, {{0, 0, 8}, 1}, {{0, 0, 4}, 1}}, 1}, {{{{0, 0, 14}, 1}, {{2, 0, 15}, 1}}}}));
    // This enemy stands at z 4, within the reach of 5 asked for below, so only its death can keep
    // it off the list.
    EnemyOf(level, 0, 2).Die({});
    auto names = [&](float distance) {
        std::vector<std::string> out;
        for (auto* e : Ordering(level).GetAllTargets(nullptr, distance))
            out.push_back(e->GetTransform().Parent()->GetGameObject().Name() + "/" +
                          e->GetGameObject().Name());
        return out;
    };
    using V = std::vector<std::string>;
    // Of the living, only the enemy at z 3 is within 5. A reach of 20 adds the one at z 8, the
    // door and then the next room's enemies, in exactly this order.
    EXPECT_EQ(names(5), V({"Room 0/Enemy 0"}));
    EXPECT_EQ(names(20),
              V({"Room 0/Enemy 0", "Room 0/Enemy 1", "Room 0/Door", "Room 1/Enemy 0", "Room 1/Enemy 1"}));
    // A wall on the mask before the second room hides it from the ranged legs.
    engine::physics::Layers::SetName(10, "Wall");
    auto& ordering = *level.Rooms();
    auto document = AreaDocument({{{{{0, 0, 3}, 1}}}, {{{{0, 0, 14}, 1}}}});
    // The mask refers to the layer by name, so the layer is named before the level is built from
    // this document.
    document["components"][1]["obscureMask"] = {"Wall"};
    // The first level ends here, and the names helper above still refers to it. The walled level
    // is therefore asked directly.
    engine::GameObject::Destroy(ordering.GetGameObject());
    Frames(1);
    auto& walled = BuildLevel(document);
    auto& wall = engine::GameObject::Create("Wall");
    wall.SetLayer(10);
    // At z 11 the wall stands between the first room's enemy at z 3 and the second room's at z 14.
    // The reach of 30 covers both, so only the wall can remove the second.
    wall.GetTransform().SetPosition({0, 1, 11});
    wall.AddComponent<engine::physics::BoxCollider>().SetSize({8, 4, 0.5f});
    Frames(2);
    const auto targets = walled.Rooms()->GetAllTargets(nullptr, 30);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->GetTransform().Parent()->GetGameObject().Name(), "Room 0");
}

}  // namespace

namespace {

TEST_F(RoomOrderingTest, ARoomsColliderIsOffOnlyWhileTheFocusIsOnItsOwnRoomPoint) {
    auto document = AreaDocument(std::vector<RoomSpec>(2));
    // The RoomCollider sits on Gate and switches the child Block, so the object that carries the
    // component stays active.
    document["children"].push_back(
        {{"name", "Gate"},
         {"components",
          {{{"type", "RoomCollider"}, {"poi", "Level/Room 1/Poi"}, {"collider", "Level/Gate/Block"}}}},
         {"children", {{{"name", "Block"}}}}});
    auto& level = BuildLevel(document);
    auto& block = level.GetTransform().Find("Gate/Block")->GetGameObject();
    EXPECT_FALSE(block.ActiveSelf()) << "off from the start";
    auto& other =
        engine::GameObject::Create("Enemy sight").AddComponent<rumpus::gameplay::world::SimplePoi>();
    Frames(1);
    auto focus = [&](rumpus::gameplay::world::Poi& poi) { scope_->OnPoiChanged().Raise("test", poi); };
    // The other point belongs to no room and is focused once while the block is on and once while
    // it is off. Both times the block must stay as it was.
    const std::pair<rumpus::gameplay::world::Poi*, bool> steps[] = {{&PoiOf(level, 0), true},
                                                                    {&other, true},
                                                                    {&PoiOf(level, 1), false},
                                                                    {&other, false},
                                                                    {&PoiOf(level, 0), true}};
    for (auto [poi, active] : steps) {
        focus(*poi);
        EXPECT_EQ(block.ActiveSelf(), active) << poi->GetGameObject().Name();
    }
}

}  // namespace
