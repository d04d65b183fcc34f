// The level order: the player's level number through the tutorial, main, loop and random parts.
#include "game/levels/level_order.h"

#include <gtest/gtest.h>

#include <set>

namespace rumpus::levels {
namespace {

// Makes an order whose ids spell out part and position, so Order(2, 5, true, 3) holds t1, t2 and
// m1 to m5. Start numbers count main levels from 1, and they are stored unchecked, which lets the
// error cases below pass 0 or a number past the end.
StraightLevelsOrder Order(int tutorials, int mains, bool cycling, int cyclingStart = 1, bool random = false,
                          int randomStart = 1) {
    StraightLevelsOrder order;
    for (int t = 1; t <= tutorials; ++t) order.TutorialLevelsOrder.push_back("t" + std::to_string(t));
    for (int m = 1; m <= mains; ++m) order.MainLevelsOrder.push_back("m" + std::to_string(m));
    order.CyclingEnabled = cycling;
    order.CyclingStartNumber = cyclingStart;
    order.RandomEnabled = random;
    order.RandomStartNumber = randomStart;
    return order;
}

struct Expected {
    int32_t player;
    std::string id;
    int32_t levelNumber;
    LevelType type;
    int32_t loop;
};

// Looks up the rows through one LevelOrder, in the order given, so an answer must not depend on
// the player levels asked before it.
void ExpectEntries(const StraightLevelsOrder& order, const std::vector<Expected>& rows) {
    LevelOrder levels;
    for (const auto& row : rows) {
        const OrderedLevel entry = levels.GetLevelOrder(order, row.player);
        SCOPED_TRACE("player level " + std::to_string(row.player));
        EXPECT_EQ(entry.LevelId, row.id);
        EXPECT_EQ(entry.LevelNumber, row.levelNumber);
        EXPECT_EQ(entry.Type, row.type);
        EXPECT_EQ(entry.Loop, row.loop);
    }
}

using T = LevelType;

// With 2 tutorials and 5 main levels the lists end at player level 7. The loop runs over m3 to m5,
// 3 levels long, so level 8 is m3 and level 11 is m3 again. The pass is (player - tutorials - 1) /
// 3 + 1: level 8 gives 5 / 3 + 1 = 2 and level 9 gives 6 / 3 + 1 = 3. It therefore steps up
// between m3 and m4, not where the loop starts over.
TEST(LevelOrder, WorkedExampleLoopsOverTheTailAndCountsPassesFromTheMainStart) {
    ExpectEntries(Order(2, 5, true, 3), {
                                            {1, "t1", 1, T::Tutorial, 1},
                                            {2, "t2", 2, T::Tutorial, 1},
                                            {3, "m1", 1, T::Main, 1},
                                            {7, "m5", 5, T::Main, 1},
                                            {8, "m3", 3, T::Looped, 2},
                                            {9, "m4", 4, T::Looped, 3},
                                            {10, "m5", 5, T::Looped, 3},
                                            {11, "m3", 3, T::Looped, 3},
                                            {12, "m4", 4, T::Looped, 4},
                                        });
}

TEST(LevelOrder, BoundariesWithoutTutorialsWithoutCyclingAndWithAWholeListLoop) {
    // With cycling off, numbers past the end stay on the last main level and keep type Main and
    // pass 1, however far out they are.
    ExpectEntries(Order(0, 3, false), {
                                          {1, "m1", 1, T::Main, 1},
                                          {3, "m3", 3, T::Main, 1},
                                          {4, "m3", 3, T::Main, 1},
                                          {1000, "m3", 3, T::Main, 1},
                                      });
    // When the loop covers the whole main list, the pass does step up at m1: level 7 gives 5 / 3 +
    // 1 = 2 and level 8 gives 6 / 3 + 1 = 3.
    ExpectEntries(Order(1, 3, true, 1), {
                                            {1, "t1", 1, T::Tutorial, 1},
                                            {4, "m3", 3, T::Main, 1},
                                            {5, "m1", 1, T::Looped, 2},
                                            {7, "m3", 3, T::Looped, 2},
                                            {8, "m1", 1, T::Looped, 3},
                                        });
    // A loop of one: the last main level repeats, its pass counted per level.
    ExpectEntries(Order(0, 3, true, 3), {
                                            {4, "m3", 3, T::Looped, 4},
                                            {5, "m3", 3, T::Looped, 5},
                                        });
    // Numbers far out do not overflow on the way.
    ExpectEntries(Order(2, 5, true, 3), {{INT32_MAX, "m" + std::to_string((INT32_MAX - 3 - 5) % 3 + 3),
                                          (INT32_MAX - 3 - 5) % 3 + 3, T::Looped, (INT32_MAX - 3) / 3 + 1}});
}

// Cycling and random are both on here, and random wins once the main list is used up. The lists
// end at player level 6, so the 100 numbers from 7 to 106 are random picks.
TEST(LevelOrder, RandomPicksReachTheLastMainLevelAndStayFixedPerNumber) {
    const auto order = Order(1, 5, true, 2, true, 4);
    LevelOrder levels;
    std::set<int32_t> picked;
    for (int32_t n = 7; n < 107; ++n) {
        const OrderedLevel entry = levels.GetLevelOrder(order, n);
        EXPECT_EQ(entry.Type, T::Randomized);
        EXPECT_EQ(entry.Loop, 1);
        EXPECT_EQ(entry.LevelId, "m" + std::to_string(entry.LevelNumber));
        picked.insert(entry.LevelNumber);
        // The pick has to come from the number itself or be remembered. A fresh draw per call
        // would give one player level two different levels.
        EXPECT_EQ(levels.GetLevelOrder(order, n).LevelNumber, entry.LevelNumber) << "asked twice in one run";
    }
    // Both ends of the range must turn up: RandomStartNumber 4 and the last main level 5. An upper
    // bound that left out the last level would give {4} alone.
    EXPECT_EQ(picked, (std::set<int32_t>{4, 5}));
    // Below the end of the main list nothing is random.
    EXPECT_EQ(levels.GetLevelOrder(order, 6).Type, T::Main);
}

TEST(LevelOrder, InputsOutsideTheListsAreClearErrors) {
    struct Case {
        const char* what;
        StraightLevelsOrder order;
        int32_t player;
        const char* message;
    };
    // The player level in the start number cases is 4, the first one past three main levels,
    // because that is where those settings are used. The empty main list is asked for level 3, the
    // first after its two tutorials.
    const std::vector<Case> cases = {
        {"level 0", Order(1, 3, false), 0, "below 1"},
        {"negative level", Order(1, 3, false), -4, "below 1"},
        {"empty main list", Order(2, 0, false), 3, "no main levels"},
        {"empty lists", Order(0, 0, true), 1, "no main levels"},
        {"loop start past the end", Order(0, 3, true, 4), 4, "CyclingStartNumber is 4"},
        {"loop start zero", Order(0, 3, true, 0), 4, "CyclingStartNumber is 0"},
        {"random start past the end", Order(0, 3, true, 1, true, 4), 4, "RandomStartNumber is 4"},
        {"random start zero", Order(0, 3, true, 1, true, 0), 4, "RandomStartNumber is 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelOrder levels;
        try {
            levels.GetLevelOrder(c.order, c.player);
            ADD_FAILURE() << "no error";
        } catch (const LevelOrderError& e) {
            // Only a part of the message is compared, so its wording may grow as long as the
            // setting and its value stay in it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Bad start numbers matter only once the main list is exhausted.
    LevelOrder levels;
    // A loop start of 0 is refused for player level 4 above, yet level 3 still resolves to m3.
    EXPECT_EQ(levels.GetLevelOrder(Order(0, 3, true, 0), 3).LevelId, "m3");
}

}  // namespace
}  // namespace rumpus::levels
