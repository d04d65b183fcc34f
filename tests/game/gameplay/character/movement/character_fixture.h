#pragma once
// A character on its own: a body without gravity (so the root stays where a test puts it), its
// movement, a leg that only counts, and a container with the services the character asks for.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/nav/navigation.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "game/core/core_installer.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/legs/character_leg.h"
#include "game/gameplay/character/movement/character.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace testing_support {

// A leg that kicks whenever asked and stops the character `distance` in front of a target.
class CountingLeg : public rumpus::gameplay::character::CharacterLeg {
  public:
    float distance = 1.0f;
    bool canKick = true;
    int kicks = 0;
    float KickTime() const override { return 0.3f; }
    float KickDistance() const override { return distance; }
    bool HasTarget() const override { return false; }
    bool CanKick() const override { return canKick; }
    void Kick() override { ++kicks; }
};

class FakeLegItems : public rumpus::meta::ILegItemProvider {
  public:
    std::string CurrentPartItemId() const override { return "default"; }
    std::string CurrentNotVipPartItemId() const override { return "default"; }
    std::string GetCustomPartPrefab(const std::string& id) const override { return "Legs/" + id; }
    std::string GetCustomPartShopModel(const std::string&) const override { return {}; }
    void SwitchCustomPart(const std::string&) override {}
    const std::vector<std::string>& UnlockedCustomPartItems() const override { return owned_; }
    bool IsCustomPartItemUnlocked(const std::string&) const override { return true; }

  private:
    std::vector<std::string> owned_{"default"};
};

class CharacterTest : public EngineTest {
  protected:
    using Character = rumpus::gameplay::character::Character;
    using CharacterMovement = rumpus::gameplay::character::CharacterMovement;

    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(
            *engine_, engine::physics::WorldDef{glm::vec3(0.0f), 10});
        engine::physics::RegisterComponents();
        engine::Time::SetFixedDeltaTime(1.0 / 60.0);  // one physics step per frame
        rumpus::core::BindEngineServices(injector_);
        injector_.Bind<rumpus::meta::ILegItemProvider>().To<FakeLegItems>().AsSingleton();
        injector_.Bind<rumpus::wiring::RumpusConfig>().AsSingleton();
    }
    void TearDown() override {
        engine::nav::Navigation::SetActiveMesh(nullptr);
        physics_.reset();
        engine::physics::Layers::Reset();
        EngineTest::TearDown();
    }

    // The character's root at `at`, with a capsule body and movement that may move.
    CharacterMovement& MakeMover(glm::vec3 at = glm::vec3(0.0f)) {
        auto& o = engine::GameObject::Create("Player");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::physics::Rigidbody>().SetFreezeRotation({true, true, true});
        o.AddComponent<engine::physics::CapsuleCollider>();
        auto& m = o.AddComponent<CharacterMovement>();
        m.SetCanMove(true);
        injector_.InjectInto(m);
        return m;
    }
    // A character over MakeMover, injected, with a counting leg below it.
    Character& MakeCharacter(glm::vec3 at = glm::vec3(0.0f)) {
        auto& movement = MakeMover(at);
        movement.GetGameObject().AddComponent<rumpus::gameplay::character::Entity>();
        auto& c = movement.GetGameObject().AddComponent<Character>();
        auto& legObject = engine::GameObject::Create("Leg");
        legObject.GetTransform().SetParent(&c.GetTransform(), false);
        leg_ = &legObject.AddComponent<CountingLeg>();
        Frames(1);
        injector_.InjectInto(c);
        injector_.InjectInto(*leg_);
        c.SetLeg(leg_);
        return c;
    }

    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
    ioc::Injector injector_;
    CountingLeg* leg_ = nullptr;
};

}  // namespace testing_support
