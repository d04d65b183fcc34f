// Enemies: headless frames of N kickers from the packaged template standing round the character
// in rooms of five (sight, behaviour, animation; the physics step is left out by a fixed step
// longer than the run and timed by itself), against the same frame with only N bare sight casts.
// The sweep 5/20/80 keeps the density: one more room of five per five enemies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/register_components.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/physics/components/physics_queries.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/render/scene_frame.h"
#include "engine/resources/resources.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/i_enemy_signals.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"

namespace {

namespace enemies = rumpus::gameplay::world::enemies;
constexpr float kRoomSpacing = 12.0f;
constexpr float kRing = 4.0f;

struct EnemyWorld {
    std::filesystem::path previous = engine::Resources::Root();
    engine::Engine engine;
    std::unique_ptr<engine::physics::PhysicsSystem> physics;
    std::shared_ptr<rumpus::gameplay::world::EnemyKilled> killed =
        std::make_shared<rumpus::gameplay::world::EnemyKilled>();
    engine::Transform* character = nullptr;
    std::vector<glm::vec3> eyes;

    explicit EnemyWorld(int count) {
        engine::Log::ClearSinks();
        engine::Resources::SetRoot(engine::Resources::PackagedRoot());
        engine.Scenes().CreateScene("Bench");
        physics = std::make_unique<engine::physics::PhysicsSystem>(engine);
        engine::render::RegisterComponents();
        engine::anim::RegisterComponents();
        engine::physics::RegisterComponents();
        engine::model::RegisterModelHooks();
        rumpus::core::RegisterGameComponents();
        if (auto table = engine::Resources::LoadJson("Settings/PhysicsLayers"))
            engine::physics::Layers::Load(*table);
        // No physics step in the measured frames: it is timed by itself below.
        engine::Time::SetFixedDeltaTime(1.0e6);
        character = &engine::GameObject::Create("Character").GetTransform();
        auto routines = std::shared_ptr<engine::RoutineRunner>(std::shared_ptr<void>(), &engine.Routines());
        const int rooms = (count + 4) / 5;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rooms))));
        for (int r = 0; r < rooms; ++r) {
            const glm::vec3 centre{(r % side) * kRoomSpacing, 0.0f, (r / side) * kRoomSpacing};
            auto& floor = engine::GameObject::Create("Floor");
            floor.GetTransform().SetPosition(centre - glm::vec3(0, 0.5f, 0));
            floor.AddComponent<engine::physics::BoxCollider>().SetSize(
                {kRoomSpacing - 1, 1, kRoomSpacing - 1});
            // Each room's enemies watch a target in their own room, as a level's live rooms lie
            // round the character: the sweep then grows the number of enemies, not their casts.
            engine::Transform* target = character;
            if (r > 0) {
                target = &engine::GameObject::Create("Target").GetTransform();
                target->SetPosition(centre);
            }
            for (int i = 0; i < 5 && r * 5 + i < count; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
                auto& o = engine::TemplateLoader::Instantiate("Templates/Enemies/Kicker");
                o.GetTransform().SetPosition(centre + kRing * glm::vec3(std::cos(a), 0, std::sin(a)));
                auto* enemy = o.GetComponent<enemies::Enemy>();
                enemy->SetServices(nullptr, killed);
                enemy->SetRoutines(routines);
                enemy->SetTarget(target);
                // Every enemy sees its target: each pays for its sight cast.
                enemy->detectionRange = 1.0e4f;
                enemy->Movement()->SetSpeed(0.0f);
                eyes.push_back(o.GetTransform().Position() + glm::vec3(0, enemy->offset, 0));
            }
        }
        engine.Step();
        for (auto* enemy : Enemies()) enemy->Init();
        for (int i = 0; i < 30; ++i) engine.Step();
    }
    std::vector<enemies::Enemy*> Enemies() {
        std::vector<enemies::Enemy*> out;
        for (auto* root : engine.Scenes().ActiveScene()->RootObjects())
            if (auto* e = root->GetComponent<enemies::Enemy>()) out.push_back(e);
        return out;
    }
    ~EnemyWorld() {
        physics.reset();
        engine::physics::Layers::Reset();
        engine::model::Model::ClearCache();
        engine::Resources::SetRoot(previous);
        engine::Log::ResetToDefault();
    }
};

// The sight casts alone: from every enemy's eye to the character's, as the enemies cast them.
struct SightCaster : engine::Component {
    const EnemyWorld* world = nullptr;
    int clear = 0;
    void Update() override {
        const glm::vec3 to = world->character->Position() + glm::vec3(0, 1.5f, 0);
        const auto mask = engine::physics::Layers::GetMask({"Default"});
        for (const auto& from : world->eyes) {
            const glm::vec3 line = to - from;
            const float d = glm::length(line);
            clear += !engine::physics::SphereCast(from, 0.1f, line / d, d, mask).has_value();
        }
    }
};

void BM_EnemyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EnemyWorld world(count);
    for (auto _ : state) world.engine.Step();
    state.counters["per_enemy_us"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnemyFrame)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_EnemySightCastsOnly(benchmark::State& state) {
    EnemyWorld world(0);
    std::vector<glm::vec3> eyes;
    for (int i = 0; i < 20; ++i) {
        const float a = 6.2831853f * static_cast<float>(i % 5) / 5.0f;
        const glm::vec3 centre{(i / 5) * kRoomSpacing, 0.0f, 0.0f};
        eyes.push_back(centre + kRing * glm::vec3(std::cos(a), 1.5f / kRing, std::sin(a)));
    }
    world.eyes = eyes;
    auto& caster = engine::GameObject::Create("Caster").AddComponent<SightCaster>();
    caster.world = &world;
    for (auto _ : state) world.engine.Step();
    benchmark::DoNotOptimize(caster.clear);
}
BENCHMARK(BM_EnemySightCastsOnly)->Unit(benchmark::kMicrosecond);

// The physics step left out of the frames above, for the same 20 enemies.
void BM_EnemyPhysicsStep(benchmark::State& state) {
    EnemyWorld world(20);
    for (auto _ : state) world.physics->World().Step(1.0 / 60.0);
}
BENCHMARK(BM_EnemyPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
