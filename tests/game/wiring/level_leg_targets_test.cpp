// The ranged legs' targets come from the level placed now: its rooms' targets in reach of the
// object asked about, and nothing while no level is placed.
#include "game/wiring/level_leg_targets.h"

#include <gtest/gtest.h>

#include "game/gameplay/world/level/level_fixture.h"

namespace {

using testing_support::RoomSpec;

class FakeLevels : public rumpus::gameplay::world::ILevelViewProvider {
  public:
    // Null stands for no level placed. The test keeps its own pointer to the bound provider, so
    // writing this field changes the answer without binding or injecting again.
    rumpus::gameplay::world::RumpusLevel* level = nullptr;
    rumpus::gameplay::world::RumpusLevel* Level() const override { return level; }
    void PrepareView() override {}
};

class LevelLegTargetsTest : public testing_support::LevelWorldTest {
  protected:
    std::vector<std::string> Names(const engine::Transform& from, float distance) {
        std::vector<std::string> out;
        // Keeps the order in which the targets come back, so the comparisons below check order as
        // well as membership.
        for (auto* e : targets_.TargetsWithin(from, distance)) out.push_back(e->GetGameObject().Name());
        return out;
    }
    rumpus::wiring::LevelLegTargets targets_;
};

TEST_F(LevelLegTargetsTest, TheTargetsInReachOfTheObjectFromThePlacedLevel) {
    auto levels = std::make_shared<FakeLevels>();
    ioc::Injector injector;
    injector.Bind<rumpus::gameplay::world::ILevelViewProvider>().ToValue(levels);
    injector.InjectInto(targets_);
    auto& from = engine::GameObject::Create("From").GetTransform();
    EXPECT_TRUE(Names(from, 100).empty()) << "no level placed";
    // The enemies stand at z 3 and z 8. From z 0 a reach of 5 takes in only the first. From z 8
    // they are 5 and 0 away, so a reach of 1 leaves only the second.
    levels->level = &BuildLevel(AreaDocument({{{{{0, 0, 3}, 1}, {{0, 0, 8}, 1}}}, {}}));
    EXPECT_EQ(Names(from, 5), (std::vector<std::string>{"Enemy 0"}));
    from.SetPosition({0, 0, 8});
    EXPECT_EQ(Names(from, 1), (std::vector<std::string>{"Enemy 1"}))
        << "in reach of the object, not the character";
}

}  // namespace
