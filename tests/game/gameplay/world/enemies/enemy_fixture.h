/*
 * Prepares an engine, a physics world and the component types, then turns JSON into a live enemy.
 * Data goes from EnemyDocument, through optional edits by way of EnemyEntry, into Build, which
 * wires up target, services and routines. Build does not call Init, so a test can still adjust the
 * enemy before its machine enters the first state. Tests then move player_, run frames and read
 * the state through Current.
 */
#pragma once
// One enemy in a room, built from inline template data, and the character it looks for. The body
// floats (no gravity) so positions stay where a test puts them; walls sit on the "Wall" layer.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/nav/navigation.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/movement/path_follower.h"
#include "game/gameplay/world/enemies/register_components.h"
#include "support/engine_fixture.h"

namespace testing_support {

class EnemyTest : public EngineTest {
  protected:
    using Enemy = rumpus::gameplay::world::enemies::Enemy;
    using State = rumpus::gameplay::world::enemies::State;
    using StateMachine = rumpus::gameplay::world::enemies::StateMachine;
    using PathFollower = rumpus::gameplay::world::enemies::PathFollower;
    using Entity = rumpus::gameplay::character::Entity;

    // Layer numbers for the names given in SetUp; templates refer to the name, while tests set and
    // compare the number.
    static constexpr int kWallLayer = 10;
    static constexpr int kDeadLayer = 11;

    // The base comes first because the scene and the physics system are made from engine_. Types
    // and layer names have to be registered before a template that mentions them is built.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = &engine_->Scenes().CreateScene("Test");
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(
            *engine_, engine::physics::WorldDef{glm::vec3(0.0f), 10});
        engine::physics::RegisterComponents();
        engine::Registry::Register<Entity>("Entity");
        rumpus::gameplay::world::enemies::RegisterEnemyComponents();
        engine::physics::Layers::SetName(kWallLayer, "Wall");
        engine::physics::Layers::SetName(kDeadLayer, "EnemyDead");
        // Fixes the step, so tests can count time in frames: 60 frames are one second.
        engine::Time::SetFixedDeltaTime(1.0 / 60.0);
        player_ = &engine::GameObject::Create("Player").GetTransform();
        // Five units ahead along +z, inside the default detection range of 10, so an enemy at the
        // origin sees the character unless a test changes something.
        player_->SetPosition({0.0f, 0.0f, 5.0f});
    }
    // The active mesh and the layer names are global and would leak into the next test. The
    // physics system was built on the engine, so it goes before the base tears that down.
    void TearDown() override {
        engine::nav::Navigation::SetActiveMesh(nullptr);
        physics_.reset();
        engine::physics::Layers::Reset();
        EngineTest::TearDown();
    }

    // A room whose poi box spans `box` (size) around `boxAt`, holding an enemy at the origin whose
    // "Brain" child carries a machine of that data.
    nlohmann::json EnemyDocument(const nlohmann::json& machine,
                                 const nlohmann::json& enemyFields = nlohmann::json::object(),
                                 glm::vec3 boxAt = glm::vec3(0.0f), glm::vec3 box = glm::vec3(10, 2, 10)) {
        nlohmann::json enemy = {{"type", "Enemy"}, {"detectionRange", 10}, {"obscureMask", {"Wall"}}};
        // Fields from the caller win over the defaults: {"detectionRange": 3} replaces the 10, and
        // fields not mentioned stay.
        enemy.update(enemyFields);
        // Works on a copy, as the caller's machine data is const and lacks the type name the
        // loader needs.
        nlohmann::json brain = machine;
        brain["type"] = "StateMachine";
        // The order is part of the contract. EnemyEntry takes children[1], and tests address the
        // enemy's components by index: 0 is the Entity, 2 the PathFollower. References such as
        // "Room/Poi" are paths starting at the root's name.
        return {
            {"name", "Room"},
            {"components", nlohmann::json::array({{{"type", "Room"}, {"poi", "Room/Poi"}}})},
            {"children",
             {{{"name", "Poi"},
               {"transform", {{"position", {boxAt.x, boxAt.y, boxAt.z}}}},
               {"components",
                nlohmann::json::array(
                    {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {box.x, box.y, box.z}}}})}},
              {{"name", "Enemy"},
               {"components",
                {{{"type", "Entity"}, {"health", 1}},
                 {{"type", "Rigidbody"}},
                 {{"type", "PathFollower"}, {"speed", 2}},
                 enemy}},
               {"children", nlohmann::json::array(
                                {{{"name", "Brain"}, {"components", nlohmann::json::array({brain})}}})}}}}};
    }

    Enemy& MakeEnemy(const nlohmann::json& machine,
                     const nlohmann::json& enemyFields = nlohmann::json::object(),
                     glm::vec3 boxAt = glm::vec3(0.0f), glm::vec3 box = glm::vec3(10, 2, 10)) {
        return Build(EnemyDocument(machine, enemyFields, boxAt, box));
    }
    // The enemy's entry of an EnemyDocument, for a test that changes it.
    static nlohmann::json& EnemyEntry(nlohmann::json& document) { return document["children"][1]; }
    // Returns the enemy before Init. The room is the root of the built tree, so the enemy is found
    // as its child, and destroying the enemy's root removes the room with it.
    Enemy& Build(const nlohmann::json& document) {
        auto roots = engine::TemplateLoader::Build(document, scene_, nullptr, "Enemies/Test");
        auto* enemy = roots.at(0)->GetTransform().Find("Enemy")->GetGameObject().GetComponent<Enemy>();
        enemy->SetTarget(player_);
        // With no level view the target comes from SetTarget alone. A test that wants the lookup
        // calls SetServices again.
        enemy->SetServices(nullptr, killed_);
        // Aliasing constructor with an empty owner: the pointer refers to the engine's runner
        // without owning it, so releasing it deletes nothing. The engine has to outlive the enemy.
        enemy->SetRoutines(
            std::shared_ptr<engine::RoutineRunner>(std::shared_ptr<void>(), &engine_->Routines()));
        return *enemy;
    }

    // The id of the current state, "(none)" before Init and after Stop.
    static std::string Current(const Enemy& enemy) {
        auto* s = enemy.Machine()->Current();
        return s ? s->StateId() : std::string("(none)");
    }

    // Shared by the enemies a test builds; listen here to count kills.
    std::shared_ptr<rumpus::gameplay::world::EnemyKilled> killed_ =
        std::make_shared<rumpus::gameplay::world::EnemyKilled>();
    engine::Scene* scene_ = nullptr;
    // Not owned here; the transform belongs to the "Player" object.
    engine::Transform* player_ = nullptr;
    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
};

}  // namespace testing_support
