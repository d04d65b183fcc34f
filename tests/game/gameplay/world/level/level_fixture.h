/*
 * Builds a small playable level in memory and gives tests handles to drive it. SetUp registers the
 * component types, starts a context whose bindings come from a lambda, then builds the camera
 * scope; a test then calls Level() or BuildLevel(), which turns room specs into a document, loads
 * it and publishes the level through the bound view provider. The config, input and view are
 * shared between fixture and injector, so a change made by a test is seen by the injected code.
 * Completing and failing signals are counted, and time moves only through frames.
 */
#pragma once
// A level area built from inline data: rooms of enemies (each with its health) and optional
// doors, each room boxed by a trigger point of interest, the character, the end trigger; a focus
// scope in the scene and a context that injects them all. Bodies float, so positions hold.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../character/movement/character_fixture.h"
#include "../switch_input.h"
#include "engine/camera/target_group.h"
#include "engine/core/registry.h"
#include "engine/core/template_loader.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/character/movement/character_movement.h"
#include "game/gameplay/world/enemies/i_enemy_signals.h"
#include "game/gameplay/world/enemies/register_components.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/poi_scope.h"
#include "game/gameplay/world/level/register_components.h"
#include "game/gameplay/world/level/room_ordering.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "game/input/input_provider.h"
#include "game/levels/level_signals.h"
#include "ioc/context.h"

namespace testing_support {

class WorldContext : public ioc::Context {
  public:
    // Must be set before the context starts, since calling an empty std::function throws.
    std::function<void(ioc::Injector&)> bind;

  protected:
    void MapBindings() override { bind(InjectionBinder()); }
};

// The level the test built.
class FixedLevelView : public rumpus::gameplay::world::ILevelViewProvider {
  public:
    rumpus::gameplay::world::RumpusLevel* Level() const override { return level.Get(); }
    // Nothing to prepare: BuildLevel assigns the level directly, and Level() is null until then.
    void PrepareView() override {}
    engine::Ref<rumpus::gameplay::world::RumpusLevel> level;
};

// The position is local to the room, and rooms have no transform of their own, so an enemy of room
// 1 needs a z between 10 and 20 to stand inside it.
struct EnemySpec {
    glm::vec3 at;
    int health = 1;
};
struct RoomSpec {
    std::vector<EnemySpec> enemies;
    int doorHealth = 0;  // 0: no door
};

class LevelWorldTest : public CharacterTest {
  protected:
    using RumpusLevel = rumpus::gameplay::world::RumpusLevel;
    using RoomOrdering = rumpus::gameplay::world::RoomOrdering;
    using PoiScope = rumpus::gameplay::world::PoiScope;
    using Entity = rumpus::gameplay::character::Entity;

    static constexpr float kSlowmo = 0.5f;

    void SetUp() override {
        CharacterTest::SetUp();
        // The loader creates components from the type names in a document, so each type must be
        // registered before the first Build below.
        engine::Registry::Register<Entity>("Entity");
        engine::Registry::Register<Character>("Character");
        engine::Registry::Register<CharacterMovement>("CharacterMovement");
        engine::Registry::Register<CountingLeg>("CountingLeg");
        engine::Registry::Register<rumpus::core::TriggerSource>("TriggerSource");
        engine::Registry::Register<engine::camera::TargetGroup>("TargetGroup");
        rumpus::gameplay::world::enemies::RegisterEnemyComponents();
        rumpus::gameplay::world::RegisterLevelComponents();
        WriteJson("Legs/default.json", {{"name", "Leg"}, {"components", {{{"type", "CountingLeg"}}}}});
        config_->Slowmo.SlowmoDuration = kSlowmo;
        // Runs when the context maps its bindings, so config_, input_ and view_ must exist by
        // then; they are created with the fixture.
        context_.bind = [this](ioc::Injector& b) {
            rumpus::core::BindEngineServices(b);
            b.Bind<rumpus::meta::ILegItemProvider>().To<FakeLegItems>().AsSingleton();
            b.Bind<rumpus::meta::IPlayerStatistic>().To<ShotCounter>().AsSingleton();
            b.Bind<rumpus::wiring::RumpusConfig>().ToValue(config_);
            // The cast gives the binding the interface type while both pointers share one object,
            // so a test can steer the input that the character reads. The view below is bound the
            // same way.
            b.Bind<rumpus::input::IInputProvider>().ToValue(
                std::static_pointer_cast<rumpus::input::IInputProvider>(input_));
            b.Bind<rumpus::gameplay::world::ILevelViewProvider>().ToValue(
                std::static_pointer_cast<rumpus::gameplay::world::ILevelViewProvider>(view_));
            namespace lv = rumpus::levels;
            // Signals have to be singletons: with an instance per request, a dispatch would not
            // reach the listeners added to another one, and the counters below would stay at 0.
            b.Bind<lv::LevelStarted>().AsSingleton();
            b.Bind<lv::LevelEnded>().AsSingleton();
            b.Bind<lv::LevelCompleting>().AsSingleton();
            b.Bind<lv::LevelFailing>().AsSingleton();
            b.Bind<rumpus::gameplay::world::EnemyKilled>().AsSingleton();
            b.Bind<rumpus::meta::IPlayerStatistic>().To<ShotCounter>().AsSingleton();
        };
        context_.Start();
        Injector().GetInstance<rumpus::levels::LevelCompleting>()->AddListener([this] { ++completing_; });
        Injector().GetInstance<rumpus::levels::LevelFailing>()->AddListener([this] { ++failing_; });
        // Built after the context has started, so the bindings that its components need are there.
        // The document has a single root, taken with at(0).
        auto& scope = *engine::TemplateLoader::Build(ScopeDocument(), nullptr, nullptr, "Test/Scope").at(0);
        scope_ = scope.template GetComponent<PoiScope>();
        // One frame lets the scope start before a test builds a level or registers points.
        Frames(1);
    }
    void TearDown() override {
        // The time scale is global, so a test that ends during slow motion would otherwise slow
        // down the next one.
        engine::Time::SetTimeScale(1.0);
        CharacterTest::TearDown();
    }
    ioc::Injector& Injector() { return context_.InjectionBinder(); }

    // The focus tests time their waits against these two numbers: with a delay of 0.2, a wait of
    // 0.1 s is too short for a new focus and 0.3 s is enough, and a blend speed of 2 makes a blend
    // last half a second.
    static nlohmann::json ScopeDocument() {
        return {{"name", "Scope"},
                {"components",
                 {{{"type", "PoiScope"},
                   {"group", "Scope/Group"},
                   {"defaultTarget", "Scope/Default"},
                   {"blendSpeed", 2},
                   {"blendDelay", 0.2}}}},
                {"children",
                 {{{"name", "Group"}, {"components", {{{"type", "TargetGroup"}}}}}, {{"name", "Default"}}}}};
    }

    // Room i spans z in [10 i, 10 i + 10); the character starts at the origin, the end at the far side.
    static nlohmann::json AreaDocument(const std::vector<RoomSpec>& rooms, int visibleRoomsAhead = 2) {
        nlohmann::json children = nlohmann::json::array();
        nlohmann::json roomPaths = nlohmann::json::array(), enemyPaths = nlohmann::json::array();
        children.push_back({{"name", "Player"},
                            {"components",
                             {{{"type", "Rigidbody"}, {"useGravity", false}},
                              {{"type", "CapsuleCollider"}},
                              {{"type", "Entity"}, {"health", 1}},
                              {{"type", "CharacterMovement"}},
                              {{"type", "Character"}}}}});
        children.push_back({{"name", "Start"}});
        // The end lies beyond the last room: two rooms finish at z 20, endZ is 22, and the
        // trigger, 2 deep, covers 21 to 23.
        const float endZ = 10.0f * static_cast<float>(rooms.size()) + 2.0f;
        children.push_back({{"name", "End"},
                            {"transform", {{"position", {0, 1, endZ}}}},
                            {"components",
                             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 2, 2}}},
                              {{"type", "TriggerSource"}}}}});
        for (size_t r = 0; r < rooms.size(); ++r) {
            const std::string name = "Room " + std::to_string(r), path = "Level/" + name;
            nlohmann::json roomChildren = nlohmann::json::array();
            nlohmann::json roomEnemies = nlohmann::json::array();
            // The box is centred on its room and exactly as deep, so neighbours touch without
            // overlapping: for room 1 the centre is z 15 and the box covers 10 to 20.
            roomChildren.push_back({{"name", "Poi"},
                                    {"transform", {{"position", {0, 1, 10.0f * r + 5.0f}}}},
                                    {"components",
                                     {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {8, 2, 10}}},
                                      {{"type", "TriggerSource"}},
                                      {{"type", "TriggerPoi"}, {"priority", 10}}}}});
            for (size_t e = 0; e < rooms[r].enemies.size(); ++e) {
                const auto& spec = rooms[r].enemies[e];
                const std::string enemy = "Enemy " + std::to_string(e);
                roomChildren.push_back(
                    {{"name", enemy},
                     {"transform", {{"position", {spec.at.x, spec.at.y, spec.at.z}}}},
                     {"components", {{{"type", "Entity"}, {"health", spec.health}}, {{"type", "Enemy"}}}}});
                // Each enemy goes into its room's list and, on the next line, into the level's,
                // under one path.
                roomEnemies.push_back(path + "/" + enemy);
                enemyPaths.push_back(path + "/" + enemy);
            }
            nlohmann::json room = {{"type", "Room"}, {"poi", path + "/Poi"}, {"enemies", roomEnemies}};
            // A health of 0 leaves out both the door object and the room's reference to it. A door
            // is an Entity without Enemy and is in neither enemy list; in room 0 it stands at z
            // 9.5, just inside the far edge.
            if (rooms[r].doorHealth > 0) {
                roomChildren.push_back(
                    {{"name", "Door"},
                     {"transform", {{"position", {0, 0, 10.0f * r + 9.5f}}}},
                     {"components", {{{"type", "Entity"}, {"health", rooms[r].doorHealth}}}}});
                room["door"] = path + "/Door";
            }
            children.push_back({{"name", name}, {"components", {room}}, {"children", roomChildren}});
            roomPaths.push_back(path);
        }
        return {
            {"name", "Level"},
            {"components",
             {{{"type", "RumpusLevel"},
               {"character", "Level/Player"},
               {"startPoint", "Level/Start"},
               {"levelEndTrigger", "Level/End"},
               {"enemies", enemyPaths}},
              {{"type", "RoomOrdering"}, {"rooms", roomPaths}, {"visibleRoomsAhead", visibleRoomsAhead}}}},
            {"children", children}};
    }

    // The document's root must carry a RumpusLevel. The objects belong to the scene, so the
    // reference is good only while the level stands.
    RumpusLevel& BuildLevel(const nlohmann::json& document) {
        auto roots = engine::TemplateLoader::Build(document, nullptr, nullptr, "Test/Level");
        auto* level = roots.at(0)->GetComponent<RumpusLevel>();
        // Set before the frame runs, so that code asking the view provider during the level's
        // first frame already gets this level.
        view_->level = level;
        Frames(1);
        return *level;
    }
    RumpusLevel& Level(const std::vector<RoomSpec>& rooms) { return BuildLevel(AreaDocument(rooms)); }

    // Both indices count from 0 and must exist in the specs the level was built from.
    Entity& EnemyOf(RumpusLevel& level, int room, int index) {
        return *level.GetTransform()
                    .Find("Room " + std::to_string(room) + "/Enemy " + std::to_string(index))
                    ->GetGameObject()
                    .GetComponent<Entity>();
    }
    // Only for a room given a doorHealth above 0; other rooms have no such child.
    Entity& DoorOf(RumpusLevel& level, int room) {
        return *level.GetTransform()
                    .Find("Room " + std::to_string(room) + "/Door")
                    ->GetGameObject()
                    .GetComponent<Entity>();
    }
    // One point of damage of a kind, once the entity accepts hits again.
    void Hit(Entity& entity, rumpus::gameplay::character::DamageType type) {
        // The wait comes before the hit, so hits in a row need no pause between them, but each
        // call moves the whole level on by these frames.
        Frames(Entity::kAcceptWindowSteps + 1);
        rumpus::gameplay::character::HitInfo hit;
        hit.damage = 1;
        hit.damageType = type;
        entity.TakeHit(hit);
    }
    // Real seconds on the simulated clock.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60.0) + 2); }

    std::shared_ptr<rumpus::wiring::RumpusConfig> config_ = std::make_shared<rumpus::wiring::RumpusConfig>();
    std::shared_ptr<SwitchInput> input_ = std::make_shared<SwitchInput>();
    std::shared_ptr<FixedLevelView> view_ = std::make_shared<FixedLevelView>();
    // Declared after the values it binds, so it is destroyed before the fixture lets go of them.
    WorldContext context_;
    // Points into the scene object built in SetUp and does not own it.
    PoiScope* scope_ = nullptr;
    int completing_ = 0;
    int failing_ = 0;
};

}  // namespace testing_support
