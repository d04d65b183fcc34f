// The packaged arena, headless: every kind of enemy reaches the states that make it what it is
// and the character is hurt, within fifteen seconds of game time.
#include "game/gameplay/world/enemies/arena/enemy_arena.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/anim/register_components.h"
#include "engine/core/game_object.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/render/scene_frame.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "support/engine_fixture.h"

namespace {

namespace enemies = rumpus::gameplay::world::enemies;

class EnemyArenaTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(engine::Resources::PackagedRoot());
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(*engine_);
        engine::render::RegisterComponents();
        engine::anim::RegisterComponents();
        engine::physics::RegisterComponents();
        engine::model::RegisterModelHooks();
        rumpus::core::RegisterGameComponents();
    }
    void TearDown() override {
        physics_.reset();
        engine::physics::Layers::Reset();
        engine::model::Model::ClearCache();
        EngineTest::TearDown();
    }
    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
};

TEST_F(EnemyArenaTest, EveryKindReachesItsOwnStatesAndTheCharacterIsHurt) {
    engine_->Scenes().LoadScene("EnemyArena");
    std::map<std::string, std::set<std::string>> reached;
    std::vector<engine::Ref<enemies::Enemy>> all;
    auto* arena = engine::GameObject::Find("Arena");
    ASSERT_NE(arena, nullptr);
    for (auto* enemy : arena->GetComponentsInChildren<enemies::Enemy>(true)) {
        const std::string kind = enemy->GetGameObject().Name();
        all.emplace_back(enemy);
        enemy->Machine()->OnStateChanged().AddListener(
            [&reached, kind](enemies::State& s) { reached[kind].insert(s.StateId()); });
    }
    int hits = 0;
    auto* player = arena->GetTransform().Find("Player");
    ASSERT_NE(player, nullptr);
    auto hurt =
        player->GetGameObject().GetComponent<rumpus::gameplay::character::Entity>()->OnHit().AddListener(
            [&](const rumpus::gameplay::character::HitInfo&) { ++hits; });
    Frames(900);
    const std::map<std::string, std::set<std::string>> expected{
        {"Kicker", {"Move", "Kick"}},  {"Melee", {"Attack"}},        {"Gunman", {"Attack"}},
        {"Thrower", {"Throw"}},        {"Ninja", {"Throw", "Hide"}}, {"Brute", {"Move", "Kick"}},
        {"Gunship", {"Rise", "Fire"}},
    };
    for (const auto& [kind, states] : expected)
        for (const auto& s : states) EXPECT_TRUE(reached[kind].count(s)) << kind << " never reached " << s;
    EXPECT_GT(hits, 0) << "nothing reached the character";
}

}  // namespace
