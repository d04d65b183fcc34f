// Physics costs per item from 100 to 10,000 items, each beside the same objects in a bare world of
// the physics library (the anchor: what the library itself costs for them). The per-item counters
// ("per_trigger", "per_body") should stay flat across the sweep.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/world.h"

namespace {

using namespace engine::physics;

// Items laid out row by row, as a level editor or a spawner places them: spatial order.
glm::vec3 GridPoint(int i) {
    constexpr int kRow = 100;
    return {static_cast<float>(i % kRow) * 3.0f, 0.0f, static_cast<float>(i / kRow) * 3.0f};
}

constexpr int kOccupantEvery = 4;  // one trigger in four has an awake body inside

benchmark::Counter PerItem(int items) {
    return benchmark::Counter(static_cast<double>(items),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A world of the physics library with its own defaults, no gravity.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    BareWorld() { world.setGravity(btVector3(0, 0, 0)); }
};

// N static trigger boxes, and an awake sphere body inside every fourth one: one step.
void BM_TriggersStep(benchmark::State& state) {
    engine::Log::ClearSinks();
    const int n = static_cast<int>(state.range(0));
    PhysicsWorld world(WorldDef{glm::vec3(0.0f), 10});
    for (int i = 0; i < n; ++i) {
        ColliderDef zone;
        zone.shape = BoxShape{glm::vec3(1.0f)};
        zone.localPose.position = GridPoint(i);
        zone.isTrigger = true;
        world.CreateCollider({}, zone);
        if (i % kOccupantEvery) continue;
        BodyDef body;
        body.pose.position = GridPoint(i);
        body.canSleep = false;
        BodyId b = world.CreateBody(body);
        ColliderDef ball;
        ball.shape = SphereShape{0.3f};
        world.CreateCollider(b, ball);
    }
    world.Step(0.02);
    size_t events = 0;
    for (auto _ : state) {
        world.Step(0.02);
        events += world.TriggerEvents().size();
    }
    if (world.TriggerEvents().size() != static_cast<size_t>((n + kOccupantEvery - 1) / kOccupantEvery))
        state.SkipWithError("every occupant should stay inside its trigger");
    benchmark::DoNotOptimize(events);
    state.counters["per_trigger"] = PerItem(n);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_TriggersStep)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);

// The anchor: the same triggers and bodies straight in the library, overlaps read from its contact
// manifolds after each step.
void BM_TriggersStepBareLibrary(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BareWorld bare;
    auto& world = bare.world;
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(0.3f);
    std::vector<std::unique_ptr<btCollisionObject>> zones;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < n; ++i) {
        glm::vec3 p = GridPoint(i);
        auto& zone = zones.emplace_back(std::make_unique<btCollisionObject>());
        zone->setCollisionShape(&box);
        zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(zone.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::DefaultFilter);
        if (i % kOccupantEvery) continue;
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere, btVector3(0.1f, 0.1f, 0.1f));
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
    }
    world.stepSimulation(0.02f, 0, 0.02f);
    size_t overlaps = 0;
    for (auto _ : state) {
        world.stepSimulation(0.02f, 0, 0.02f);
        for (int m = 0; m < bare.dispatcher.getNumManifolds(); ++m)
            overlaps += bare.dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
    }
    benchmark::DoNotOptimize(overlaps);
    state.counters["per_trigger"] = PerItem(n);
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& z : zones) world.removeCollisionObject(z.get());
}
BENCHMARK(BM_TriggersStepBareLibrary)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);

// N objects with a Rigidbody and a SphereCollider under one container, and the frame that puts
// them in the world; then they are destroyed (not timed).
void BM_CreateRigidbodyObjects(benchmark::State& state) {
    engine::Log::ClearSinks();
    const int n = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    PhysicsSystem physics(engine, WorldDef{glm::vec3(0.0f), 10});
    for (auto _ : state) {
        auto& props = engine::GameObject::Create("Props");
        for (int i = 0; i < n; ++i) {
            auto& o = engine::GameObject::Create("Crate", &props.GetTransform());
            o.GetTransform().SetPosition(GridPoint(i));
            o.AddComponent<Rigidbody>();
            o.AddComponent<SphereCollider>().SetRadius(0.5f);
        }
        engine.Step();
        state.PauseTiming();
        if (physics.World().BodyCount() != static_cast<size_t>(n)) state.SkipWithError("bodies missing");
        engine::GameObject::Destroy(props);
        engine.Step();
        state.ResumeTiming();
    }
    state.counters["per_body"] = PerItem(n);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_CreateRigidbodyObjects)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);

// The anchor: creating the same bodies in the library and stepping once; then removing them.
void BM_CreateRigidbodiesBareLibrary(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BareWorld bare;
    auto& world = bare.world;
    btSphereShape sphere(0.5f);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            glm::vec3 p = GridPoint(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere,
                                                          btVector3(0.1f, 0.1f, 0.1f));
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(body.get());
        }
        world.stepSimulation(0.02f, 0, 0.02f);
        state.PauseTiming();
        // Last first: the library finds each body by a search from the front.
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) world.removeRigidBody(it->get());
        bodies.clear();
        state.ResumeTiming();
    }
    state.counters["per_body"] = PerItem(n);
}
BENCHMARK(BM_CreateRigidbodiesBareLibrary)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
