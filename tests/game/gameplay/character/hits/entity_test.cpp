/*
 * Checks when an Entity accepts a hit, what an accepted hit does to its health and events, and
 * which death effect a killing hit plays. The entities live in a real engine scene that advances
 * one physics step a frame, so the accept window can be measured to the step. Hits go straight to
 * TakeHit without any colliders, and results are read back from health, from listeners and from
 * the log. A new entity refuses hits at first, so the tests that need one to land run frames
 * beforehand.
 */
#include "game/gameplay/character/hits/entity.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/hits/entity_death.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus::gameplay::character;

class EntityTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        rumpus::core::RegisterGameComponents();
        // One physics step per frame, so frames count steps.
        engine::Time::SetFixedDeltaTime(1.0 / 60.0);
    }
    // An entity that has started and lived through `steps` physics steps.
    Entity& MakeEntity(int health, int steps = Entity::kAcceptWindowSteps) {
        // Health is set before the first frame because the entity starts in that frame.
        auto& e = engine::GameObject::Create("Enemy").AddComponent<Entity>();
        e.health = health;
        Frames(1);  // starts; fixed steps of this frame ran before the start
        Frames(steps);
        return e;
    }
    // The default sender is None, which friendly fire does not refuse, so tests about the window
    // or health need not set a group.
    static HitInfo Hit(int damage, DamageType type = DamageType::Kick, EntityGroup from = EntityGroup::None) {
        HitInfo hit;
        hit.damage = damage;
        hit.damageType = type;
        hit.from = from;
        return hit;
    }
};

struct AcceptCase {
    const char* name;
    EntityGroup group;
    DamageType immune;
    // Physics steps lived through after the start: 5 is the last refused count and 6 the first
    // accepted one.
    int stepsSinceStart;
    bool dead;
    HitInfo hit;
    bool accepted;
};

HitInfo MakeHit(DamageType type, EntityGroup from) {
    HitInfo h;
    h.damage = 1;
    h.damageType = type;
    h.from = from;
    return h;
}

TEST_F(EntityTest, AcceptWindowImmunityAndFriendlyFire) {
    using D = DamageType;
    using G = EntityGroup;
    const AcceptCase cases[] = {
        {"plain hit after the window", G::Enemy, D::None, 6, false, MakeHit(D::Kick, G::Player), true},
        {"new entity inside its first 6 steps", G::Enemy, D::None, 5, false, MakeHit(D::Kick, G::Player),
         false},
        {"enemy hit by enemy", G::Enemy, D::None, 6, false, MakeHit(D::Kick, G::Enemy), false},
        {"enemy hit by nobody", G::Enemy, D::None, 6, false, MakeHit(D::Kick, G::None), true},
        {"player hit by player", G::Player, D::None, 6, false, MakeHit(D::Bullet, G::Player), false},
        {"player hit by enemy", G::Player, D::None, 6, false, MakeHit(D::Bullet, G::Enemy), true},
        {"group None hit from None", G::None, D::None, 6, false, MakeHit(D::Kick, G::None), true},
        {"immune kind", G::Enemy, D::Frost | D::Slice, 6, false, MakeHit(D::Slice, G::Player), false},
        {"kind outside the immunity", G::Enemy, D::Frost | D::Slice, 6, false, MakeHit(D::Kick, G::Player),
         true},
        {"dead", G::Enemy, D::None, 6, true, MakeHit(D::Kick, G::Player), false},
        {"immune while dead", G::Enemy, D::Kick, 6, true, MakeHit(D::Kick, G::Player), false},
        {"immune inside the window", G::Enemy, D::Kick, 2, false, MakeHit(D::Kick, G::Player), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& e = MakeEntity(3, c.stepsSinceStart);
        e.SetGroup(c.group);
        e.immune = c.immune;
        if (c.dead) e.Die(Hit(0));
        // The listener is added after a possible Die, so the counter sees only what the TakeHit
        // below raises.
        int hits = 0;
        e.OnHit().AddListener([&](const HitInfo&) { ++hits; });
        // CanTakeHit has to be asked first: an accepted hit closes the window, and the answer
        // would then be false.
        EXPECT_EQ(e.CanTakeHit(c.hit), c.accepted);
        // Read after a possible Die, so that the comparison shows the effect of TakeHit alone.
        int before = e.Health();
        e.TakeHit(c.hit);
        EXPECT_EQ(hits, c.accepted ? 1 : 0);
        EXPECT_EQ(e.Health(), c.accepted ? before - 1 : before);
        // The listener refers to a counter local to this iteration, so the entity is removed while
        // the counter still exists.
        engine::GameObject::Destroy(e.GetGameObject());
        Frames(1);
    }
}

// Follows one entity with 2 health: the hit of 0 leaves 2 and closes the window, a hit 5 steps
// later is refused, and one after the 6th step takes 5 and stops at 0.
TEST_F(EntityTest, HealthDeathAndTheWindowAfterAHit) {
    Entity& e = MakeEntity(2);
    std::vector<std::string> events;
    e.OnHit().AddListener([&](const HitInfo& h) { events.push_back("hit " + std::to_string(h.damage)); });
    e.OnDeath().AddListener([&](const HitInfo& h) { events.push_back("death " + std::to_string(h.damage)); });

    e.TakeHit(Hit(0));  // no damage: still an accepted hit that closes the window
    e.TakeHit(Hit(5));  // same step: refused
    EXPECT_EQ(e.Health(), 2);
    Frames(Entity::kAcceptWindowSteps - 1);
    e.TakeHit(Hit(5));
    EXPECT_FALSE(e.IsDead()) << "still inside the window after 5 steps";
    Frames(1);
    e.TakeHit(Hit(5));
    EXPECT_EQ(e.Health(), 0) << "health never goes below zero";
    EXPECT_TRUE(e.IsDead());
    // Waits out the window left by the killing hit, so the next refusal can only come from being
    // dead.
    Frames(Entity::kAcceptWindowSteps);
    e.TakeHit(Hit(1));  // dead: refused
    // Refused hits leave no event. The killing hit raises the hit event before the death event,
    // and both report its full damage of 5 although only 2 health was left.
    EXPECT_EQ(events, (std::vector<std::string>{"hit 0", "hit 5", "death 5"}));

    e.Reset();
    EXPECT_FALSE(e.IsDead());
    EXPECT_TRUE(e.IsFullHp());
    // Raising the maximum from 2 to 4 also fills the current health to 4.
    e.SetMaxHealth(4);
    EXPECT_EQ(e.Health(), 4);
    EXPECT_EQ(e.MaxHealth(), 4);
}

// Death is decided after the hit listeners have run: health falls from 1 to 0, the listener resets
// it to 1, and no death event follows.
TEST_F(EntityTest, AHandlerThatHealsPreventsTheDeath) {
    Entity& e = MakeEntity(1);
    int deaths = 0;
    e.OnHit().AddListener([&](const HitInfo&) { e.Reset(); });
    e.OnDeath().AddListener([&](const HitInfo&) { ++deaths; });
    e.TakeHit(Hit(1));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(e.Health(), 1);
}

TEST_F(EntityTest, HealthAndImmunityFromSceneData) {
    auto objects = engine::TemplateLoader::Build(
        {{"name", "Enemy"},
         {"components", {{{"type", "Entity"}, {"health", 3}, {"immune", {"Frost", "Lightning"}}}}}},
        nullptr, nullptr, "test");
    auto* e = objects.at(0)->GetComponent<Entity>();
    ASSERT_NE(e, nullptr);
    Frames(1);
    EXPECT_EQ(e->Health(), 3);
    EXPECT_EQ(e->immune, DamageType::Frost | DamageType::Lightning);
}

// A death effect that records what it was asked to play.
struct RecordingProcessor : DeathProcessor {
    // Must be set before the entity can die, since Process uses it unchecked. The vector belongs
    // to the test.
    std::vector<std::string>* log = nullptr;
    void Process(Entity& entity, const HitInfo& hit) override {
        log->push_back(GetGameObject().Name() + ":" + entity.GetGameObject().Name() + ":" +
                       DamageTypeText(hit.damageType));
    }
};

// Processors are tried in list order and the first whose set contains the killing kind wins. A
// kick matches both ragdoll and catch-all, so ragdoll plays and catch-all stays silent.
TEST_F(EntityTest, TheFirstMatchingDeathProcessorPlaysOnce) {
    using D = DamageType;
    struct Case {
        D killingType;
        const char* played;  // "" for none
    };
    const Case cases[] = {
        {D::Slice, "slice"},   // slice is listed before the catch-all
        {D::Kick, "ragdoll"},  // first of ragdoll and catch-all
        {D::Frost, "freeze"}, {D::Lightning, "catch-all"},
        {D::Collision, ""},  // nothing covers it: a warning, no effect
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DamageTypeText(c.killingType));
        std::vector<std::string> played;
        auto& enemy = engine::GameObject::Create("Enemy");
        auto& entity = enemy.AddComponent<Entity>();
        auto& death = enemy.AddComponent<EntityDeath>();
        // The order of these calls is the order of the list, so moving one changes which effect
        // wins. Each processor sits on its own named child, which is how the log tells them apart.
        auto add = [&](const char* name, D set) {
            auto& p =
                engine::GameObject::Create(name, &enemy.GetTransform()).AddComponent<RecordingProcessor>();
            p.damageType = set;
            p.log = &played;
            death.processors.emplace_back(&p);
        };
        add("slice", D::Slice);
        add("ragdoll", D::Kick | D::Normal);
        add("freeze", D::Frost);
        add("catch-all",
            D::Normal | D::Kick | D::Bullet | D::Slice | D::Frost | D::Annihilator | D::Lightning);
        Frames(1 + Entity::kAcceptWindowSteps);
        // Cleared so that a missing-processor message found below must come from this kill.
        log_->Clear();
        entity.TakeHit(Hit(1, c.killingType));
        ASSERT_TRUE(entity.IsDead());
        if (*c.played) {
            EXPECT_EQ(played, (std::vector<std::string>{std::string(c.played) +
                                                        ":Enemy:" + DamageTypeText(c.killingType)}));
        } else {
            EXPECT_TRUE(played.empty());
            EXPECT_TRUE(log_->Contains("No death processor"));
        }
        engine::GameObject::Destroy(enemy);
        Frames(1);
    }
}

}  // namespace
