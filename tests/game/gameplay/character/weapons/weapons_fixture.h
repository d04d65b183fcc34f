/*
 * Gives the weapon tests a ready scene and the helpers to fill it. SetUp swaps the base's engine
 * for one with its own time step, then adds physics, bindings, layers and the bullet templates on
 * disk. A test makes the factory, walls and a weapon, attacks, runs frames, and reads the result
 * through Flying or a wall's hits. The helpers return references to components owned by their game
 * objects, so these hold only until the object is destroyed.
 */
#pragma once
// Weapons on their own: frames of 1/64 s (exact in binary, so cooldown edges are exact), a
// physics world, a bullet factory from a small bullet template, and walls that count their hits.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "game/core/core_installer.h"
#include "game/gameplay/character/hits/hit_info.h"
#include "game/gameplay/character/weapons/bullet_factory.h"
#include "game/gameplay/character/weapons/ranged_weapon.h"
#include "game/gameplay/character/weapons/register_components.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace testing_support {

// A hittable that keeps every hit it takes.
class HitRecorder : public engine::Component, public rumpus::gameplay::character::IHittable {
  public:
    using HitInfo = rumpus::gameplay::character::HitInfo;
    // Copies in the order taken, so a test can read them long after the hit.
    std::vector<HitInfo> hits;
    rumpus::gameplay::character::HitEvent& OnHit() override { return onHit_; }
    bool CanTakeHit(const HitInfo&) const override { return true; }
    void TakeHit(const HitInfo& hit) override { hits.push_back(hit); }

  private:
    // Here only because the interface asks for an event. TakeHit does not raise it, so listeners
    // hear nothing.
    rumpus::gameplay::character::HitEvent onHit_;
};

class WeaponsTest : public EngineTest {
  protected:
    static constexpr double kFrame = 1.0 / 64.0;
    static constexpr int kWallLayer = 9;
    static constexpr int kGlassLayer = 10;

    void SetUp() override {
        EngineTest::SetUp();
        // The old engine goes first. Assigning the new one directly would build it while the old
        // one still existed.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{true, kFrame});
        engine_->Scenes().CreateScene("Test");
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(
            *engine_, engine::physics::WorldDef{glm::vec3(0.0f), 10});
        rumpus::core::BindEngineServices(injector_);
        engine::physics::RegisterComponents();
        rumpus::gameplay::weapons::RegisterWeaponComponents();
        // The layers get their names before a bullet is made, because the template's masks refer
        // to them by name.
        engine::physics::Layers::SetName(kWallLayer, "Wall");
        engine::physics::Layers::SetName(kGlassLayer, "Glass");
        // Bullets hit both layers, but fxMask names only the wall, so the two layers let a test
        // tell a hit with an effect from one without.
        WriteJson("Bullets/Bullet.json", {{"name", "Bullet"},
                                          {"components",
                                           {{{"type", "Bullet"},
                                             {"maxLifeTime", 1.0},
                                             {"hitMask", {"Wall", "Glass"}},
                                             {"fxMask", {"Wall"}}}}}});
        WriteJson("Bullets/Sparks.json", {{"name", "Sparks"}});
    }
    void TearDown() override {
        // The physics system was built on the engine, so it goes before the base takes the engine
        // down.
        physics_.reset();
        engine::physics::Layers::Reset();
        EngineTest::TearDown();
    }

    rumpus::gameplay::weapons::BulletFactory& MakeFactory(int maxBullets) {
        auto& o = engine::GameObject::Create("BulletFactory");
        auto& f = o.AddComponent<rumpus::gameplay::weapons::BulletFactory>();
        // The fields are filled in before the component's first frame and before the injection, so
        // neither works with the defaults.
        f.bullet = "Bullets/Bullet";
        f.damageFx = "Bullets/Sparks";
        f.maxBullets = maxBullets;
        Frames(1);
        injector_.InjectInto(f);
        return f;
    }
    // A thin wall across the +Z axis at z, on a layer, that records its hits.
    HitRecorder& Wall(float z, int layer = kWallLayer) {
        auto& o = engine::GameObject::Create("Wall");
        o.SetLayer(layer);
        o.GetTransform().SetPosition({0, 0, z});
        o.AddComponent<engine::physics::BoxCollider>().SetSize({10, 10, 0.05f});
        auto& r = o.AddComponent<HitRecorder>();
        Frames(1);  // the collider joins the world
        return r;
    }
    // A weapon facing +Z at the origin, from JSON fields, injected.
    template <typename W>
    W& MakeWeapon(const char* type, nlohmann::json fields) {
        // The type is written into the test's own fields, which is why they are taken by value.
        fields["type"] = type;
        const nlohmann::json doc = {{"name", "Gun"}, {"components", {fields}}};
        auto roots = engine::TemplateLoader::Build(doc, nullptr, nullptr, "test weapon");
        // W has to be the class registered under this type, or there is no such component to refer
        // to.
        auto& w = *roots.front()->GetComponent<W>();
        injector_.InjectInto(w);
        return w;
    }
    // The bullets of the factory now flying.
    std::vector<rumpus::gameplay::weapons::Bullet*> Flying(rumpus::gameplay::weapons::BulletFactory& f) {
        std::vector<rumpus::gameplay::weapons::Bullet*> out;
        // The search also finds bullets that are waiting for use, hence the filter.
        for (auto* b :
             f.Bullets()->GetGameObject().GetComponentsInChildren<rumpus::gameplay::weapons::Bullet>())
            if (b->Flying()) out.push_back(b);
        return out;
    }

    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
    ioc::Injector injector_;
};

}  // namespace testing_support
