// Physics and navigation costs of one gameplay frame: a fixed step with a room full of bodies and
// the queries the combat code makes, the same through the component layer, and a path query
// across a level.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/components/physics_queries.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/world.h"

namespace {

using namespace engine::physics;

constexpr int kEnemyLayer = 8;

// A 30 x 30 room with four walls, `bodies` dynamic boxes and spheres that never sleep, and
// `enemies` capsules on kinematic bodies.
struct Room {
    PhysicsWorld world;
    std::vector<BodyId> bodies;
    explicit Room(int dynamicBodies, int enemies) {
        auto wall = [&](glm::vec3 c, glm::vec3 h) {
            ColliderDef def;
            def.shape = BoxShape{h};
            def.localPose.position = c;
            world.CreateCollider({}, def);
        };
        wall({0, -0.5f, 0}, {15, 0.5f, 15});
        wall({15, 2, 0}, {0.5f, 2, 15});
        wall({-15, 2, 0}, {0.5f, 2, 15});
        wall({0, 2, 15}, {15, 2, 0.5f});
        wall({0, 2, -15}, {15, 2, 0.5f});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> spread(-12.0f, 12.0f);
        for (int i = 0; i < dynamicBodies; ++i) {
            BodyDef def;
            def.pose.position = {spread(rng), 1.0f + static_cast<float>(i % 5), spread(rng)};
            def.canSleep = false;
            BodyId b = world.CreateBody(def);
            ColliderDef shape;
            shape.shape = i % 2 ? Shape(BoxShape{glm::vec3(0.4f)}) : Shape(SphereShape{0.4f});
            world.CreateCollider(b, shape);
            bodies.push_back(b);
        }
        for (int i = 0; i < enemies; ++i) {
            BodyDef def;
            def.type = BodyType::Kinematic;
            def.pose.position = {spread(rng), 1.0f, spread(rng)};
            BodyId b = world.CreateBody(def);
            ColliderDef capsule;
            capsule.shape = CapsuleShape{0.4f, 2.0f, 1};
            capsule.layer = kEnemyLayer;
            world.CreateCollider(b, capsule);
        }
        for (int i = 0; i < 50; ++i) world.Step(0.02);  // settle
    }
    // Rays fanned around the room's centre, at chest height.
    int Rays(int count) {
        int hits = 0;
        for (int i = 0; i < count; ++i) {
            float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(count);
            hits += world.Raycast({0, 1.2f, 0}, {std::cos(a), -0.05f, std::sin(a)}, 40.0f).has_value();
        }
        return hits;
    }
};

void BM_StepFiftyBodiesAndHundredRays(benchmark::State& state) {
    engine::Log::ClearSinks();
    Room room(50, 0);
    int hits = 0;
    for (auto _ : state) {
        room.world.Step(0.02);
        hits += room.Rays(100);
    }
    benchmark::DoNotOptimize(hits);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_StepFiftyBodiesAndHundredRays)->Unit(benchmark::kMicrosecond);

void BM_StepFiftyBodies(benchmark::State& state) {
    engine::Log::ClearSinks();
    Room room(50, 0);
    for (auto _ : state) room.world.Step(0.02);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_StepFiftyBodies)->Unit(benchmark::kMicrosecond);

// The combat queries of one frame in a room with 20 enemies: 100 rays, 20 sphere casts.
void BM_RoomQueriesHundredRaysTwentySphereCasts(benchmark::State& state) {
    engine::Log::ClearSinks();
    Room room(0, 20);
    const QueryFilter enemies{LayerBit(kEnemyLayer), false, {}};
    int hits = 0;
    for (auto _ : state) {
        hits += room.Rays(100);
        for (int i = 0; i < 20; ++i) {
            float a = static_cast<float>(i) * 0.314159f;
            hits += static_cast<int>(
                room.world.SphereCastAll({0, 2, 0}, 0.5f, {std::cos(a), 0, std::sin(a)}, 3.0f, enemies)
                    .size());
        }
    }
    benchmark::DoNotOptimize(hits);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_RoomQueriesHundredRaysTwentySphereCasts)->Unit(benchmark::kMicrosecond);

// One engine frame (with its one or two fixed steps) of 50 rigidbody objects: transform sync,
// step, write-back and callbacks.
void BM_EngineFrameFiftyRigidbodies(benchmark::State& state) {
    engine::Log::ClearSinks();
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    PhysicsSystem physics(engine);
    auto& floor = engine::GameObject::Create("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    for (int i = 0; i < 50; ++i) {
        auto& o = engine::GameObject::Create("Crate");
        o.GetTransform().SetPosition(
            {static_cast<float>(i % 10) * 2.0f - 9.0f, 0.5f, static_cast<float>(i / 10) * 2.0f});
        o.AddComponent<Rigidbody>().SetVelocity({1, 0, 0});
        o.AddComponent<BoxCollider>();
    }
    for (auto _ : state) engine.Step();
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_EngineFrameFiftyRigidbodies)->Unit(benchmark::kMicrosecond);

// A corridor level 120 long with staggered walls: a path from one end to the other.
void BM_NavPathAcrossLevel(benchmark::State& state) {
    using namespace engine::nav;
    NavGeometry level;
    level.AddBox({0, -0.5f, 0}, {60, 0.5f, 10});
    for (int i = 0; i < 11; ++i)
        level.AddBox({-50.0f + static_cast<float>(i) * 10.0f, 1, i % 2 ? 3.0f : -3.0f}, {0.5f, 1, 7});
    auto mesh = NavMesh::Bake(level);
    NavPath path;
    size_t corners = 0;
    for (auto _ : state) {
        mesh->CalculatePath({-58, 0, 0}, {58, 0, 0}, kAllAreas, path);
        corners += path.corners.size();
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
    benchmark::DoNotOptimize(corners);
}
BENCHMARK(BM_NavPathAcrossLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
