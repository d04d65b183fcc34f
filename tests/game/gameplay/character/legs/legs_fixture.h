#pragma once
// Legs under a stand-in character model at the origin facing +Z: the packaged leg templates or
// small ones from JSON, enemies that the fake level offers as targets in the order they were
// made, and a bullet factory for the gun.
#include <memory>
#include <string>
#include <vector>

#include "../movement/character_fixture.h"
#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/shell/presentation.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/legs/i_leg_targets.h"
#include "game/gameplay/character/weapons/bullet_factory.h"

namespace testing_support {

// The level's living targets within the distance, in the order they were added.
class FakeLegTargets : public rumpus::gameplay::character::ILegTargets {
  public:
    std::vector<engine::Ref<rumpus::gameplay::character::Entity>> all;
    std::vector<rumpus::gameplay::character::Entity*> TargetsWithin(const engine::Transform& from,
                                                                    float distance) const override {
        const glm::vec3 point = from.Position();
        std::vector<rumpus::gameplay::character::Entity*> out;
        for (const auto& ref : all) {
            auto* e = ref.Get();
            if (!e || e->IsDead()) continue;
            const glm::vec3 d = e->GetTransform().Position() - point;
            if (glm::dot(d, d) <= distance * distance) out.push_back(e);
        }
        return out;
    }
};

class LegTest : public CharacterTest {
  protected:
    static constexpr int kEnemyLayer = 9;
    static constexpr int kWeaponLayer = 11;
    using Entity = rumpus::gameplay::character::Entity;
    using CharacterLeg = rumpus::gameplay::character::CharacterLeg;

    void SetUp() override {
        CharacterTest::SetUp();
        // What the presentation registers: the leg templates hold models, animators and bolts.
        engine::shell::RegisterPresentationComponents();
        rumpus::core::RegisterGameComponents();
        engine::physics::Layers::SetName(kEnemyLayer, "Enemy");
        engine::physics::Layers::SetName(10, "Props");
        engine::physics::Layers::SetName(kWeaponLayer, "PlayerWeapon");
        targets_ = std::make_shared<FakeLegTargets>();
        injector_.Bind<rumpus::gameplay::character::ILegTargets>().ToValue(targets_);
        model_ = &engine::GameObject::Create("Model").GetTransform();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0);
        CharacterTest::TearDown();
    }

    // An enemy at the point with a 1 x 4 x 1 body on the enemy layer (so casts 2 units up meet
    // it); without one, bullets pass through.
    Entity& MakeEnemy(glm::vec3 at, int32_t health = 1, bool body = true) {
        auto& o = engine::GameObject::Create("Enemy " + std::to_string(targets_->all.size()));
        o.SetLayer(kEnemyLayer);
        o.GetTransform().SetPosition(at);
        if (body) o.AddComponent<engine::physics::BoxCollider>().SetSize({1, 4, 1});
        auto& e = o.AddComponent<Entity>();
        e.SetMaxHealth(health);
        e.SetGroup(rumpus::gameplay::character::EntityGroup::Enemy);
        targets_->all.emplace_back(&e);
        return e;
    }
    // A leg from a template document, under the model, injected and started.
    template <typename L = CharacterLeg>
    L& BuildLeg(const nlohmann::json& doc) {
        auto roots = engine::TemplateLoader::Build(doc, nullptr, model_, "test leg");
        return Started<L>(*roots.front()->template GetComponent<L>());
    }
    // The packaged leg template of the item, with the content it needs.
    template <typename L = CharacterLeg>
    L& PackagedLeg(const std::string& id) {
        for (const char* path : {"Models", "Legs", "Bullets", "Throwables"}) CopyPackagedContent(path);
        return Started<L>(
            *engine::TemplateLoader::Instantiate("Legs/" + id, model_).template GetComponent<L>());
    }
    // A bullet factory for the gun leg, from a small bullet template.
    rumpus::gameplay::weapons::BulletFactory& MakeFactory() {
        WriteJson("Bullets/Test.json",
                  {{"name", "Bullet"}, {"components", {{{"type", "Bullet"}, {"maxLifeTime", 5}}}}});
        auto& f = engine::GameObject::Create("BulletFactory")
                      .AddComponent<rumpus::gameplay::weapons::BulletFactory>();
        f.bullet = "Bullets/Test";
        f.maxBullets = 4;
        Frames(1);
        injector_.InjectInto(f);
        return f;
    }
    std::vector<rumpus::gameplay::weapons::Bullet*> Flying(rumpus::gameplay::weapons::BulletFactory& f) {
        std::vector<rumpus::gameplay::weapons::Bullet*> out;
        for (auto* b :
             f.Bullets()->GetGameObject().GetComponentsInChildren<rumpus::gameplay::weapons::Bullet>())
            if (b->Flying()) out.push_back(b);
        return out;
    }
    // Runs frames until the leg is ready again, at most `frames`; false if it never is.
    bool UntilReady(const CharacterLeg& leg, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (leg.CanKick()) return true;
            Frames(1);
        }
        return leg.CanKick();
    }

    std::shared_ptr<FakeLegTargets> targets_;
    engine::Transform* model_ = nullptr;

  private:
    template <typename L>
    L& Started(L& leg) {
        Frames(1);  // colliders join the world, the model is built
        injector_.InjectInto(leg);
        Frames(1);
        return leg;
    }
};

}  // namespace testing_support
