/*
 * Plays the death dissolve on a small built enemy and samples it at fixed moments of real time.
 * Settings writes the JSON and starts the context, and only then may Processor create the
 * component and give it a frame to start. From Process on, the dissolve material joins the
 * renderers' own ones and fades in, a pause follows, the own materials go, and the dissolve value
 * climbs to 1 until the enemy is switched off. The tests read this from the material lists and
 * property blocks, and use the log and the tween count to show that nothing is left running.
 */
#include "game/gameplay/character/death/dissolve_processor.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_frame.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/core/core_installer.h"
#include "game/gameplay/character/hits/entity.h"
#include "ioc/context.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus::gameplay::character;
using engine::GameObject;
using engine::render::Renderer;

// Binds just the engine services and ProcessorSettings, the two things these processors are run
// with here.
class EffectsContext : public ioc::Context {
  protected:
    void MapBindings() override {
        rumpus::core::BindEngineServices(InjectionBinder());
        InjectionBinder().Bind<ProcessorSettings>();
    }
};

class DissolveProcessorTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        engine::render::RegisterComponents();
        WriteJson("Materials/TestDissolve.json", {{"shader", "Dissolve"}, {"color", {0.5, 0.8, 1, 1}}});
        // Path and object name differ: the settings ask for "Particles/TestSparks", while the
        // spawned object is found as "Sparks". Its stop action destroys it, so a test can't count
        // on it still being there at the end.
        for (const char* name : {"Sparks", "Dust"})
            WriteJson(
                std::string("Particles/Test") + name + ".json",
                {{"name", name}, {"components", {{{"type", "ParticleSystem"}, {"stopAction", "Destroy"}}}}});
    }
    void TearDown() override {
        // Done here and not only at the end of a test, because a failed ASSERT leaves the test
        // early, possibly in slow motion.
        engine::Time::SetTimeScale(1.0);
        context_.reset();
        EngineTest::TearDown();
    }
    void Settings(const std::string& electricParticle, const std::string& dissolveParticle = "") {
        WriteJson("Settings/ProcessorSettingsData.json", {{"dissolveMaterial", "Materials/TestDissolve"},
                                                          {"electricParticle", electricParticle},
                                                          {"dissolveParticle", dissolveParticle}});
        // The settings file is written first, so that it is in place for anything that reads it
        // from the start of the context on.
        context_ = std::make_unique<EffectsContext>();
        context_->Start();
    }
    // An enemy at (3, 0, 1): a body (skinned or not, of one or more colours) and a held prop.
    GameObject& Enemy(bool skinned, size_t colours = 1) {
        auto& enemy = GameObject::Create("Enemy");
        enemy.GetTransform().SetPosition({3, 0, 1});
        enemy.AddComponent<Entity>();
        auto& body = GameObject::Create("Body");
        body.GetTransform().SetParent(&enemy.GetTransform(), false);
        if (skinned) {
            auto& r = body.AddComponent<engine::render::SkinnedMeshRenderer>();
            r.sharedMesh = engine::render::MakeBox();
            // The same material is repeated once per colour, so three colours mean three slots on
            // one renderer, all named "Body".
            r.SetSharedMaterials(std::vector(colours, body_));
        } else {
            body.AddComponent<engine::render::MeshFilter>().sharedMesh = engine::render::MakeBox();
            body.AddComponent<engine::render::MeshRenderer>().SetSharedMaterials(std::vector(colours, body_));
        }
        // Hangs from the body and has a plain MeshRenderer even when the body is skinned. That
        // makes it the renderer to be spared in the skinned cases and to be included in the
        // others.
        auto& prop = GameObject::Create("Prop");
        prop.GetTransform().SetParent(&body.GetTransform(), false);
        prop.AddComponent<engine::render::MeshFilter>().sharedMesh = engine::render::MakeBox();
        prop.AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(prop_);
        return enemy;
    }
    template <typename P = LightningProcessor>
    P& Processor() {
        auto& p = GameObject::Create("Effects").AddComponent<P>();
        Frames(1);  // started: injected, its assets taken
        return p;
    }
    static float DissolveOf(const Renderer& r) {
        engine::render::MaterialPropertyBlock block;
        r.GetPropertyBlock(block);
        // The default of -1 lies outside the dissolve range of 0 to 1, so it marks a renderer
        // whose value was never set.
        return block.GetFloat(engine::render::shader_props::Dissolve, -1.0f);
    }
    static std::vector<std::string> MaterialsOf(const Renderer& r) {
        std::vector<std::string> names;
        for (const auto& m : r.SharedMaterials()) names.push_back(m ? m->Name() : "null");
        return names;
    }
    // Runs frames until `seconds` of real time have passed since `start`.
    void RunUntil(double start, double seconds) {
        while (engine_->Clock().Now() - start < seconds - 1e-6) engine_->Step();
    }

    std::shared_ptr<engine::render::Material> body_ = engine::render::Material::Lit(glm::vec4(1), "Body");
    std::shared_ptr<engine::render::Material> prop_ = engine::render::Material::Lit(glm::vec4(1), "Prop");
    std::unique_ptr<EffectsContext> context_;
};

TEST_F(DissolveProcessorTest, TheTimelineRunsInRealTimeOverTheRightRenderers) {
    struct Case {
        const char* name;
        bool skinned;
        double timeScale;
        std::vector<std::string> affected;  // renderer objects
        size_t colours = 1;                 // materials of the body
    };
    const Case cases[] = {
        {"skinned body: only it", true, 1.0, {"Body"}},
        {"skinned body in slow motion", true, 0.1, {"Body"}},
        {"no skinned body: every renderer, the held prop too", false, 1.0, {"Body", "Prop"}},
        {"every renderer in slow motion", false, 0.1, {"Body", "Prop"}},
        {"a body of three colours: the effect takes every part", true, 1.0, {"Body"}, 3},
    };
    Settings("Particles/TestSparks");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Process, so that the whole sequence runs under it. The moments below stay the
        // same at 0.1 because RunUntil measures the engine clock's real time.
        engine::Time::SetTimeScale(c.timeScale);
        LightningProcessor& processor = Processor();
        GameObject& enemy = Enemy(c.skinned, c.colours);
        std::vector<Renderer*> affected, spared;
        for (Renderer* r : enemy.GetComponentsInChildren<Renderer>()) {
            // Sorted by object name before Process runs, so the expectation doesn't depend on what
            // the processor picks.
            bool is = std::find(c.affected.begin(), c.affected.end(), r->GetGameObject().Name()) !=
                      c.affected.end();
            (is ? affected : spared).push_back(r);
        }
        const double start = engine_->Clock().Now();
        processor.Process(*enemy.GetComponent<Entity>(), HitInfo{});

        // Held as a Ref because the particles may destroy themselves during the run; the clean-up
        // below asks it again before using it.
        engine::Ref<GameObject> sparks = GameObject::Find("Sparks");
        ASSERT_TRUE(sparks);
        EXPECT_LT(glm::distance(sparks->GetTransform().Position(), glm::vec3(3, 2, 1)), 1e-5f);
        for (Renderer* r : affected) EXPECT_EQ(MaterialsOf(*r).back(), "Materials/TestDissolve");
        std::vector<size_t> own;
        // The list already includes the added dissolve material, so one is taken off. For the body
        // of three colours that is 4 - 1 = 3, and at 0.8 s three dissolve materials are expected,
        // one per part.
        for (Renderer* r : affected) own.push_back(r->SharedMaterials().size() - 1);
        for (Renderer* r : spared) EXPECT_EQ(MaterialsOf(*r).size(), 1u);

        RunUntil(start, 0.15);  // fading in
        for (Renderer* r : affected) {
            EXPECT_GT(DissolveOf(*r), 0.0f);
            EXPECT_LT(DissolveOf(*r), 1.0f);
        }
        RunUntil(start, 0.35);  // in the pause: faded in, both materials still on
        for (size_t i = 0; i < affected.size(); ++i) {
            // The value runs downwards while fading in: 0 means fully shown and 1 fully dissolved.
            // The second half of the timeline climbs back up to 1.
            EXPECT_FLOAT_EQ(DissolveOf(*affected[i]), 0.0f);
            EXPECT_EQ(MaterialsOf(*affected[i]).size(), own[i] + 1);
        }
        RunUntil(start, 0.8);  // the body's own material gone, dissolving
        for (size_t i = 0; i < affected.size(); ++i) {
            EXPECT_EQ(MaterialsOf(*affected[i]), std::vector<std::string>(own[i], "Materials/TestDissolve"));
            EXPECT_GT(DissolveOf(*affected[i]), 0.0f);
            EXPECT_LT(DissolveOf(*affected[i]), 1.0f);
        }
        for (Renderer* r : spared) EXPECT_FLOAT_EQ(DissolveOf(*r), -1.0f);
        EXPECT_TRUE(enemy.ActiveSelf());
        RunUntil(start, 1.22);
        EXPECT_FALSE(enemy.ActiveSelf());
        // The enemy is only deactivated, not destroyed, so its renderers can still be read.
        for (Renderer* r : affected) EXPECT_FLOAT_EQ(DissolveOf(*r), 1.0f);
        EXPECT_FALSE(processor.Playing());
        GameObject::Destroy(enemy);
        GameObject::Destroy(processor.GetGameObject());
        if (sparks) GameObject::Destroy(*sparks);
        // Destroyed objects need a frame to go. Without it the next row could find the old
        // "Sparks" by name.
        Frames(1);
    }
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning) + log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(DissolveProcessorTest, EachDissolveBringsItsOwnParticlesAtItsOwnHeight) {
    Settings("Particles/TestSparks", "Particles/TestDust");
    struct Case {
        DissolveProcessor* processor;
        const char* particles;
        glm::vec3 at;  // the enemy stands at (3, 0, 1)
        const char* other;
    };
    // Both processors are created while the table is built, so they exist side by side, and each
    // row also shows that the other one stays out of it.
    const Case cases[] = {
        {&Processor<LightningProcessor>(), "Sparks", {3, 2, 1}, "Dust"},
        {&Processor<AnnihilatorProcessor>(), "Dust", {3, 1, 1}, "Sparks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.particles);
        GameObject& enemy = Enemy(true);
        c.processor->Process(*enemy.GetComponent<Entity>(), HitInfo{});
        GameObject* particles = GameObject::Find(c.particles);
        ASSERT_NE(particles, nullptr);
        EXPECT_LT(glm::distance(particles->GetTransform().Position(), c.at), 1e-5f);
        // Depends on the clean-up of the row before, which removes its particles by hand rather
        // than waiting for them to stop.
        EXPECT_EQ(GameObject::Find(c.other), nullptr);
        GameObject::Destroy(*particles);
        GameObject::Destroy(enemy);
        Frames(1);
    }
}

TEST_F(DissolveProcessorTest, WithoutAParticleTemplateItDissolvesWithoutParticles) {
    Settings("");
    LightningProcessor& processor = Processor();
    GameObject& enemy = Enemy(false);
    const double start = engine_->Clock().Now();
    processor.Process(*enemy.GetComponent<Entity>(), HitInfo{});
    // Looks at all particle systems instead of a name, so one spawned under an unexpected name
    // would count too.
    EXPECT_TRUE(engine::render::ParticleSystem::AllSystems().empty());
    RunUntil(start, 1.22);
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning) + log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(DissolveProcessorTest, AnEntityDestroyedOnTheWayStopsTheDissolveQuietly) {
    Settings("");
    LightningProcessor& processor = Processor();
    // One moment in each stage, since each has something different pending. The same processor
    // serves all three, so it must also accept a new entity after a dissolve that was cut short.
    for (double when : {0.1, 0.35, 0.8}) {  // fading in, in the pause, dissolving
        SCOPED_TRACE(when);
        GameObject& enemy = Enemy(true);
        const double start = engine_->Clock().Now();
        processor.Process(*enemy.GetComponent<Entity>(), HitInfo{});
        RunUntil(start, when);
        GameObject::Destroy(enemy);
        Frames(2);
        // A tween still alive here would go on writing to a renderer that no longer exists.
        EXPECT_EQ(engine::tween::TweenManager::Current().ActiveCount(), 0u);
        // 2 s lies beyond the 1.22 s by which a full dissolve has ended, so every later step has
        // had its chance to touch the destroyed enemy and log something.
        RunUntil(start, 2.0);
        EXPECT_FALSE(processor.Playing());
    }
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning) + log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
