// Weapons: taking a pooled bullet and giving it back against instantiating the bullet template
// and destroying it; and a frame of 100 bullets flying through a room of 20 enemies against the
// same frame with 100 bare rays of the same length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/core/template_pool.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/components/physics_queries.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/render/scene_frame.h"
#include "engine/resources/resources.h"
#include "game/core/core_installer.h"
#include "game/gameplay/character/hits/hit_info.h"
#include "game/gameplay/character/weapons/bullet_factory.h"
#include "game/gameplay/character/weapons/register_components.h"
#include "ioc/injector.h"

namespace {

using rumpus::gameplay::weapons::Bullet;
using rumpus::gameplay::weapons::BulletFactory;

// BenchWorld names this layer "Enemy", the name the bullet's hitMask uses, so the number and the
// name must stay paired.
constexpr int kEnemyLayer = 8;
// Shared by the starting points, the factory's maxBullets and the keeper's slots, so bullets and
// rays are compared in equal numbers.
constexpr int kFlying = 100;
constexpr float kBulletSpeed = 20.0f;
constexpr float kRoomHalf = 14.0f;

// A content folder with the game's bullet shape: the projectile (it hits by rays, so it has no
// collider) and its tracer.
struct BenchContent {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "rumpus-weapons-bench";
    // Read by the member initializer, before the constructor body replaces the root, so the
    // destructor can put the old one back.
    std::filesystem::path previous = engine::Resources::Root();
    BenchContent() {
        std::filesystem::create_directories(root / "Bullets");
        // The long maxLifeTime keeps bullets from running out of time during a run, so they end
        // for other reasons.
        const nlohmann::json bullet = {
            {"name", "Bullet"},
            {"components", {{{"type", "Bullet"}, {"maxLifeTime", 1000.0}, {"hitMask", {"Enemy"}}}}},
            {"children",
             {{{"name", "Tracer"},
               {"components",
                {{{"type", "ParticleSystem"}, {"emissionRate", 0}, {"playOnAwake", false}}}}}}}};
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before anything loads it.
        std::ofstream(root / "Bullets/Bullet.json") << bullet.dump();
        std::ofstream(root / "Bullets/Sparks.json") << nlohmann::json{{"name", "Sparks"}}.dump();
        engine::Resources::SetRoot(root);
        engine::Resources::ClearCache();
    }
    ~BenchContent() {
        engine::Resources::SetRoot(previous);
        std::filesystem::remove_all(root);
    }
};

// An engine with physics and the weapon components, quiet.
struct BenchWorld {
    // Declared first so the files and the resource root exist before the engine, and are removed
    // only after the engine and physics are gone.
    BenchContent content;
    engine::Engine engine;
    std::unique_ptr<engine::physics::PhysicsSystem> physics;
    BenchWorld() {
        engine::Log::ClearSinks();
        engine.Scenes().CreateScene("Bench");
        physics = std::make_unique<engine::physics::PhysicsSystem>(engine, engine::physics::WorldDef{});
        // The bullet template names its components by type, so the types are registered before any
        // benchmark instantiates it.
        engine::physics::RegisterComponents();
        engine::render::RegisterComponents();
        rumpus::gameplay::weapons::RegisterWeaponComponents();
        engine::physics::Layers::SetName(kEnemyLayer, "Enemy");
    }
    ~BenchWorld() {
        // Physics goes first, while the layer names and the engine it was built on still exist.
        physics.reset();
        engine::physics::Layers::Reset();
        engine::Log::ResetToDefault();
    }
};

void BM_BulletPooledTakeAndReturn(benchmark::State& state) {
    BenchWorld w;
    auto& pool = engine::GameObject::Create("Bullets").AddComponent<engine::TemplatePool>();
    // Filled before timing starts. The loop holds one instance at a time, so 16 are more than
    // enough.
    pool.Configure(engine::TemplatePool::FromTemplate("Bullets/Bullet"), 16);
    pool.Fill();
    for (auto _ : state) {
        engine::PooledInstance& b = pool.TakeInstance();
        benchmark::DoNotOptimize(&b);
        pool.Return(b);
    }
}
BENCHMARK(BM_BulletPooledTakeAndReturn);

void BM_BulletInstantiateAndDestroy(benchmark::State& state) {
    BenchWorld w;
    auto& holder = engine::GameObject::Create("Bullets");
    for (auto _ : state) {
        engine::GameObject& b = engine::TemplateLoader::Instantiate("Bullets/Bullet", &holder.GetTransform());
        benchmark::DoNotOptimize(&b);
        engine::GameObject::Destroy(b);
        // Carries out the pending destroy inside the iteration, so its cost is measured and dead
        // bullets don't pile up.
        w.engine.GetWorld().FlushDestroys();
    }
}
BENCHMARK(BM_BulletInstantiateAndDestroy);

// A 28 x 28 room with 20 enemies on kinematic bodies that take hits, and 100 starting points and
// headings spread over it.
struct Room : BenchWorld {
    std::vector<glm::vec3> origins, headings;
    Room() {
        // The fixed seed gives both frame benchmarks the same enemies, starting points and
        // headings.
        std::mt19937 rng(11);
        // Positions stay within ±13, one unit inside the ±14 limit, so a bullet put back at its
        // start is in the room again.
        std::uniform_real_distribution<float> spread(-kRoomHalf + 1, kRoomHalf - 1), turn(0.0f, 6.2831853f);
        for (int i = 0; i < 20; ++i) {
            auto& enemy = engine::GameObject::Create("Enemy");
            enemy.SetLayer(kEnemyLayer);
            enemy.GetTransform().SetPosition({spread(rng), 1.0f, spread(rng)});
            enemy.AddComponent<engine::physics::Rigidbody>().SetKinematic(true);
            enemy.AddComponent<engine::physics::CapsuleCollider>();
        }
        for (int i = 0; i < kFlying; ++i) {
            origins.push_back({spread(rng), 1.0f, spread(rng)});
            const float a = turn(rng);
            // A unit vector in the horizontal plane; starting points and enemies share height 1,
            // so flight stays level with them.
            headings.push_back({std::cos(a), 0.0f, std::sin(a)});
        }
        engine.Step();
    }
};

// Keeps 100 bullets in the air: a bullet that ended or left the room flies again from its start.
struct BulletKeeper : engine::Component {
    Room* room = nullptr;
    BulletFactory* factory = nullptr;
    std::vector<Bullet*> bullets;
    std::vector<engine::ObjectId> ids;  // a bullet destroyed in the pool no longer resolves
    // Fills slot i: places the bullet at its start before launching it, then records pointer and
    // id together, since Update trusts the pointer only while the id resolves to it.
    void Fire(size_t i) {
        Bullet& b = factory->Spawn();
        b.GetTransform().SetPosition(room->origins[i]);
        b.Init(kBulletSpeed, 1, rumpus::gameplay::character::EntityGroup::Player,
               rumpus::gameplay::character::DamageType::Bullet);
        b.Fly(room->headings[i]);
        bullets[i] = &b;
        ids[i] = b.Id();
    }
    void Update() override {
        for (size_t i = 0; i < bullets.size(); ++i) {
            Bullet* b = bullets[i];
            // The order matters: an empty slot is caught first, then a destroyed bullet through
            // its id, and only then is the pointer dereferenced by Flying().
            if (!b || engine::Object::Resolve(ids[i]) != b || !b->Flying()) {
                Fire(i);
                continue;
            }
            const glm::vec3 p = b->GetTransform().Position();
            // A bullet that leaves is only moved back and keeps flying, with no new spawn: at x =
            // 14.2 it returns to origins[i].
            if (std::abs(p.x) > kRoomHalf || std::abs(p.z) > kRoomHalf)
                b->GetTransform().SetPosition(room->origins[i]);
        }
    }
};

// The floor: the rays those bullets would cast, from the same points, with nothing moving.
struct RayCaster : engine::Component {
    Room* room = nullptr;
    int hits = 0;
    void Update() override {
        // Two frames of flight: at a 1/60 s step, 2 * 20 / 60 is about 0.67 units.
        const float length = 2.0f * kBulletSpeed * static_cast<float>(engine::Time::DeltaTime());
        const auto mask = engine::physics::LayerBit(kEnemyLayer);
        for (size_t i = 0; i < room->origins.size(); ++i)
            hits += engine::physics::Raycast(room->origins[i], room->headings[i], length, mask).has_value();
    }
};

void BM_FrameOf100BulletsAmong20Enemies(benchmark::State& state) {
    Room room;
    ioc::Injector injector;
    // The engine services must be bound before InjectInto below asks for them.
    rumpus::core::BindEngineServices(injector);
    auto& f = engine::GameObject::Create("BulletFactory").AddComponent<BulletFactory>();
    f.bullet = "Bullets/Bullet";
    f.damageFx = "Bullets/Sparks";
    f.maxBullets = kFlying;
    room.engine.Step();
    injector.InjectInto(f);
    // Created after the factory is configured and injected, because its first Update already calls
    // Spawn.
    auto& keeper = engine::GameObject::Create("Keeper").AddComponent<BulletKeeper>();
    keeper.room = &room;
    keeper.factory = &f;
    // New slots are null, so the first Update fires all 100 bullets.
    keeper.bullets.resize(kFlying);
    keeper.ids.resize(kFlying);
    // Warm-up steps keep that first burst of spawning out of the timed loop.
    for (int i = 0; i < 10; ++i) room.engine.Step();
    for (auto _ : state) room.engine.Step();
}
BENCHMARK(BM_FrameOf100BulletsAmong20Enemies)->Unit(benchmark::kMicrosecond);

void BM_FrameOf100RaysAmong20Enemies(benchmark::State& state) {
    Room room;
    auto& caster = engine::GameObject::Create("Caster").AddComponent<RayCaster>();
    caster.room = &room;
    for (int i = 0; i < 10; ++i) room.engine.Step();
    for (auto _ : state) room.engine.Step();
    // Uses the hit total so the casts' results count as needed.
    benchmark::DoNotOptimize(caster.hits);
}
BENCHMARK(BM_FrameOf100RaysAmong20Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
