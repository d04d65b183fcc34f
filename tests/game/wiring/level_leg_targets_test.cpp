// The ranged legs' targets from the placed level: its living enemies within the distance, in the
// level's order; nothing before a level is placed.
#include "game/wiring/level_leg_targets.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace {

using rumpus::gameplay::character::Entity;
using rumpus::gameplay::character::EntityGroup;

class FakeLevels : public rumpus::gameplay::world::ILevelViewProvider {
  public:
    rumpus::gameplay::world::RumpusLevel* level = nullptr;
    rumpus::gameplay::world::RumpusLevel* Level() const override { return level; }
    void PrepareView() override {}
};

class LevelLegTargetsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        levels_ = std::make_shared<FakeLevels>();
        injector_.Bind<rumpus::gameplay::world::ILevelViewProvider>().ToValue(levels_);
        injector_.InjectInto(targets_);
    }
    Entity& Add(engine::Transform& parent, const char* name, glm::vec3 at, EntityGroup group) {
        auto& o = engine::GameObject::Create(name, &parent);
        o.GetTransform().SetPosition(at);
        auto& e = o.AddComponent<Entity>();
        e.SetMaxHealth(1);
        e.SetGroup(group);
        return e;
    }
    std::vector<std::string> Names(const glm::vec3& from, float distance) const {
        std::vector<std::string> out;
        for (auto* e : targets_.TargetsWithin(from, distance)) out.push_back(e->GetGameObject().Name());
        return out;
    }

    ioc::Injector injector_;
    std::shared_ptr<FakeLevels> levels_;
    rumpus::wiring::LevelLegTargets targets_;
};

TEST_F(LevelLegTargetsTest, LivingEnemiesWithinTheDistanceInTheLevelsOrder) {
    EXPECT_TRUE(Names({0, 0, 0}, 100).empty()) << "no level yet";
    auto& area = engine::GameObject::Create("Area");
    levels_->level = &area.AddComponent<rumpus::gameplay::world::RumpusLevel>();
    auto& room = engine::GameObject::Create("Room", &area.GetTransform()).GetTransform();
    Add(room, "far", {0, 0, 9}, EntityGroup::Enemy);
    Add(room, "near", {0, 0, 2}, EntityGroup::Enemy);
    Add(area.GetTransform(), "player", {0, 0, 1}, EntityGroup::Player);
    auto& dead = Add(room, "dead", {0, 0, 1}, EntityGroup::Enemy);
    dead.Die({});
    Add(engine::GameObject::Create("Elsewhere").GetTransform(), "outside", {0, 0, 1}, EntityGroup::Enemy);
    EXPECT_EQ(Names({0, 0, 0}, 10), (std::vector<std::string>{"far", "near"}));
    EXPECT_EQ(Names({0, 0, 0}, 5), (std::vector<std::string>{"near"}));
    EXPECT_EQ(Names({0, 0, 9}, 0), (std::vector<std::string>{"far"})) << "the distance is inclusive";
}

}  // namespace
