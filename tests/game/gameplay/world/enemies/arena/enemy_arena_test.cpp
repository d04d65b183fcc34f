// The packaged arena, headless: every kind of enemy reaches the states that make it what it is
// and the character is hurt, within fifteen seconds of game time; and each kind dies its own way.
#include "game/gameplay/world/enemies/arena/enemy_arena.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/anim/register_components.h"
#include "engine/core/game_object.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/render/scene_frame.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/death/dissolve_processor.h"
#include "game/gameplay/character/death/freeze_processor.h"
#include "game/gameplay/character/death/ragdoll.h"
#include "game/gameplay/character/death/ragdoll_processor.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/hits/entity_death.h"
#include "game/gameplay/character/slicer/slice_processor.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/helicopter/helicopter_animator.h"
#include "support/engine_fixture.h"

namespace {

namespace enemies = rumpus::gameplay::world::enemies;
namespace character = rumpus::gameplay::character;

// Runs the real EnemyArena scene from the packaged content with physics but no window. The scene
// names its components by type, so the component families are registered in SetUp before a test
// loads it.
class EnemyArenaTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Points the resource root at the packaged content, so that LoadScene finds the shipped
        // scene and its templates and not a test's own files.
        engine::Resources::SetRoot(engine::Resources::PackagedRoot());
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(*engine_);
        engine::render::RegisterComponents();
        engine::anim::RegisterComponents();
        engine::physics::RegisterComponents();
        engine::model::RegisterModelHooks();
        rumpus::core::RegisterGameComponents();
    }
    void TearDown() override {
        // The physics system was built over *engine_, so it is released before the base fixture
        // takes the engine down. The layers and the model cache are reset through static calls,
        // since their state would otherwise reach the next test.
        physics_.reset();
        engine::physics::Layers::Reset();
        engine::model::Model::ClearCache();
        EngineTest::TearDown();
    }
    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
};

// Listens to the state changes of all the enemies at once and compares what was seen after the
// run. Entering the initial state is not announced as a change, so a state listed below has to be
// entered by a transition.
TEST_F(EnemyArenaTest, EveryKindReachesItsOwnStatesAndTheCharacterIsHurt) {
    engine_->Scenes().LoadScene("EnemyArena");
    std::map<std::string, std::set<std::string>> reached;
    std::vector<engine::Ref<enemies::Enemy>> all;
    auto* arena = engine::GameObject::Find("Arena");
    ASSERT_NE(arena, nullptr);
    for (auto* enemy : arena->GetComponentsInChildren<enemies::Enemy>(true)) {
        const std::string kind = enemy->GetGameObject().Name();
        all.emplace_back(enemy);
        // The kind is captured by value because it is a local of this loop turn, while the map is
        // shared by all the listeners.
        enemy->Machine()->OnStateChanged().AddListener(
            [&reached, kind](enemies::State& s) { reached[kind].insert(s.StateId()); });
    }
    int hits = 0;
    auto* player = arena->GetTransform().Find("Player");
    ASSERT_NE(player, nullptr);
    auto hurt =
        player->GetGameObject().GetComponent<rumpus::gameplay::character::Entity>()->OnHit().AddListener(
            [&](const rumpus::gameplay::character::HitInfo&) { ++hits; });
    // 900 frames of 1/60 s make the fifteen seconds.
    Frames(900);
    const std::map<std::string, std::set<std::string>> expected{
        {"Kicker", {"Move", "Kick"}},
        {"Melee", {"Attack"}},
        {"Gunman", {"Attack"}},
        {"Thrower", {"Throw"}},
        {"Ninja", {"Throw", "Hide"}},
        {"Brute", {"Move", "Kick", "Strike"}},
        {"Gunship", {"Rise", "Fire", "Missile", "Climb"}},
    };
    // The listed states are a minimum, and further ones do not fail the test. A kind that never
    // changed state gets an empty set from operator[], so it is reported state by state.
    for (const auto& [kind, states] : expected)
        for (const auto& s : states) EXPECT_TRUE(reached[kind].count(s)) << kind << " never reached " << s;
    EXPECT_GT(hits, 0) << "nothing reached the character";
}

// Each kind dies its own way: a walker by the effect of the killing kind, and by the ragdoll
// whatever else killed it; the gunship crashes whatever killed it.
TEST_F(EnemyArenaTest, EveryKindDiesByTheEffectOfTheKillingKind) {
    using character::DamageType;
    engine_->Scenes().LoadScene("EnemyArena");
    Frames(2);
    // The first four kinds have an effect of their own; the last three, Kick, Bullet and Normal,
    // all fall to the ragdoll.
    const std::vector<std::pair<DamageType, std::string>> walker{{DamageType::Slice, "Slice"},
                                                                 {DamageType::Lightning, "Lightning"},
                                                                 {DamageType::Annihilator, "Annihilator"},
                                                                 {DamageType::Frost, "Freeze"},
                                                                 {DamageType::Kick, "Ragdoll"},
                                                                 {DamageType::Bullet, "Ragdoll"},
                                                                 {DamageType::Normal, "Ragdoll"}};
    // Names a processor by its dynamic type. A null pointer fails all the casts and ends as
    // "none", while a processor of a type not listed ends as "other", so a failure message tells
    // the two apart.
    auto kindOf = [](const character::DeathProcessor* p) -> std::string {
        if (dynamic_cast<const character::SliceProcessor*>(p)) return "Slice";
        if (dynamic_cast<const character::LightningProcessor*>(p)) return "Lightning";
        if (dynamic_cast<const character::AnnihilatorProcessor*>(p)) return "Annihilator";
        if (dynamic_cast<const character::FreezeProcessor*>(p)) return "Freeze";
        if (dynamic_cast<const character::RagdollProcessor*>(p)) return "Ragdoll";
        if (dynamic_cast<const enemies::HelicopterProcessor*>(p)) return "Crash";
        return p ? "other" : "none";
    };
    auto* arena = engine::GameObject::Find("Arena");
    ASSERT_NE(arena, nullptr);
    int kinds = 0;
    for (auto* enemy : arena->GetComponentsInChildren<enemies::Enemy>(true)) {
        const std::string kind = enemy->GetGameObject().Name();
        auto* death = enemy->GetGameObject().GetComponent<character::EntityDeath>();
        ASSERT_NE(death, nullptr) << kind;
        ++kinds;
        for (const auto& [type, effect] : walker) {
            // Asks which processor would be chosen without dealing the hit, so one living enemy
            // can be tried with all seven damage types.
            character::HitInfo hit;
            hit.damageType = type;
            EXPECT_EQ(kindOf(death->ChooseProcessor(hit)), kind == "Gunship" ? "Crash" : effect)
                << kind << " killed by " << character::DamageTypeText(type);
        }
    }
    // Guards against a loop that found too few enemies and passed without checking them: seven
    // kinds times seven damage types make 49 choices.
    EXPECT_EQ(kinds, 7);
}

TEST_F(EnemyArenaTest, AKickedWalkerFallsAsARagdollAndTheGunshipCrashesOutOfTheArena) {
    engine_->Scenes().LoadScene("EnemyArena");
    // Past an entity's window that refuses hits just after the last.
    Frames(30);
    auto* arena = engine::GameObject::Find("Arena");
    ASSERT_NE(arena, nullptr);
    // Deals a real kick through TakeHit, so the death follows the same choice of processor as in
    // play: the ragdoll for the kicker, the crash for the gunship. The damage of 10 has to be
    // enough to kill in one hit, which IsDead confirms.
    auto kill = [&](const char* name) -> engine::GameObject& {
        auto* t = arena->GetTransform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        character::HitInfo hit;
        hit.damage = 10;
        hit.damageType = character::DamageType::Kick;
        hit.pushForce = 6;
        hit.direction = {0, 0.3f, 1};
        hit.hitPoint = t->Position() + glm::vec3(0, 1, 0);
        auto* entity = t->GetGameObject().GetComponent<character::Entity>();
        entity->TakeHit(hit);
        EXPECT_TRUE(entity->IsDead()) << name;
        return t->GetGameObject();
    };
    auto& kicker = kill("Kicker");
    auto* ragdoll = kicker.GetComponentInChildren<character::Ragdoll>(true);
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_NE(ragdoll->BoneBody(0), nullptr);
    // A kinematic body is moved by its animation; once it is not kinematic, the physics moves it,
    // which is what falling limp means here.
    EXPECT_FALSE(ragdoll->BoneBody(0)->IsKinematic()) << "the kicked body did not go limp";

    auto& gunship = kill("Gunship");
    // Read straight after the killing hit and before another frame runs, so it is the height at
    // which the crash starts.
    const float height = gunship.GetTransform().Position().y;
    Frames(60);
    EXPECT_TRUE(gunship.ActiveSelf()) << "gone before its crash played";
    // With the 60 frames before, this makes 660, or eleven seconds: the gunship must still be
    // active after one second and switched off by the eleventh.
    Frames(600);
    EXPECT_FALSE(gunship.ActiveSelf()) << "still there after its crash";
    // The object is deactivated, not destroyed, so its final position can still be read through
    // the same reference.
    EXPECT_LT(gunship.GetTransform().Position().y, height - 20.0f) << "it did not sink out of the arena";
}

// The gunship's arena travels with it, so it overlaps the scenery it hovers over: only the
// character's arrival may make it rise.
TEST_F(EnemyArenaTest, TheGunshipRisesWhenTheCharacterComesNotWhenScenerySpringsUpInItsArena) {
    engine_->Scenes().LoadScene("EnemyArena");
    auto* arena = engine::GameObject::Find("Arena");
    ASSERT_NE(arena, nullptr);
    auto* player = arena->GetTransform().Find("Player");
    auto* gunship = arena->GetTransform().Find("Gunship")->GetGameObject().GetComponent<enemies::Enemy>();
    // The character is moved away before the first frame after loading, so that its starting place
    // cannot set the gunship off.
    player->SetPosition({0, 0, -30});
    Frames(10);
    auto& crate = engine::GameObject::Create("Crate");
    // 2 m below the gunship and 3 m along negative z from it, so the crate's collider appears
    // within the arena that travels with it.
    crate.GetTransform().SetPosition(gunship->GetTransform().Position() - glm::vec3(0, 2, 3));
    crate.AddComponent<engine::physics::BoxCollider>();
    // One second in which the crate could wrongly wake it.
    Frames(60);
    EXPECT_EQ(gunship->Machine()->Current()->StateId(), "Hover");
    // Uses the gunship's position at this moment, as it may have moved while hovering.
    player->SetPosition(gunship->GetTransform().Position() - glm::vec3(0, 2, 6));
    Frames(10);
    // Any state but Hover passes, so the check does not depend on how far the cycle has got in ten
    // frames.
    EXPECT_NE(gunship->Machine()->Current()->StateId(), "Hover");
}

// The plain kick looks for what is ahead 2 m above the character's feet: the gunship fires from
// above that, and dips to it to launch its missiles.
TEST_F(EnemyArenaTest, TheGunshipFiresFromAboveAPlainKicksReachAndDipsIntoItForItsMissiles) {
    constexpr float kKickHeight = 2.0f;
    engine_->Scenes().LoadScene("EnemyArena");
    auto* arena = engine::GameObject::Find("Arena");
    ASSERT_NE(arena, nullptr);
    auto* gunship = arena->GetTransform().Find("Gunship")->GetGameObject().GetComponent<enemies::Enemy>();
    auto* body =
        gunship->GetTransform().Find("Body")->GetGameObject().GetComponent<engine::physics::Collider>();
    std::map<std::string, std::pair<float, float>> spans;  // state -> the body's heights when it began
    // A change is announced just after the new state is entered, so the body is still where the
    // previous state left it. Only the first entry into a state is kept. Without bounds nothing is
    // stored, which lets a later entry supply them.
    gunship->Machine()->OnStateChanged().AddListener([&](enemies::State& s) {
        if (spans.count(s.StateId()) || !body->WorldBounds()) return;
        spans[s.StateId()] = {body->WorldBounds()->min.y, body->WorldBounds()->max.y};
    });
    // Stops as soon as Climb has been recorded, or after fifteen seconds.
    for (int i = 0; i < 900 && !spans.count("Climb"); ++i) Frames(1);
    // Both entries must exist before operator[] reads them: a missing one would be created as (0,
    // 0), and its 0 would pass the upper limit for Climb below.
    ASSERT_TRUE(spans.count("Wander") && spans.count("Climb")) << "the gunship never went round its cycle";
    // Wander begins where it fired from; Climb where it launched from.
    EXPECT_GT(spans["Wander"].first, kKickHeight) << "it fires from within reach";
    // The two checks on Climb together mean that the body spans the kick's height: one reaching
    // from 1.5 m to 3 m passes here, but would fail the Wander check, which wants its lowest point
    // above 2 m.
    EXPECT_LE(spans["Climb"].first, kKickHeight);
    EXPECT_GE(spans["Climb"].second, kKickHeight) << "its missiles leave from out of reach";
}

}  // namespace
