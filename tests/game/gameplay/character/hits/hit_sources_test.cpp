/*
 * Exercises the parts that deal hits, and the pushes that follow, using real bodies and colliders.
 * A HitTrigger finds the hittables on whatever enters it and on its parents, and passes them a hit
 * with a point and a direction. An Entity answers by losing health, while a Pushable on the same
 * object frees its body and sets it moving; each can refuse independently. EntityCollision instead
 * makes a hit out of a hard impact. Entities must outlive their first accept window before
 * contact, so the tests run frames before bringing the two sides together.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/hits/entity_collision.h"
#include "game/gameplay/character/hits/hit_push.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/hits/pushable.h"
#include "support/physics_fixture.h"

namespace {

using namespace rumpus::gameplay::character;
using engine::GameObject;
using engine::physics::Rigidbody;

class HitSourcesTest : public testing_support::PhysicsTest {
  protected:
    // A loose enemy: an entity that is also pushed, on a unit box with a body.
    GameObject& Victim(glm::vec3 at, EntityGroup group = EntityGroup::Enemy) {
        auto& o = GameObject::Create("Enemy");
        o.GetTransform().SetPosition(at);
        auto& rb = o.AddComponent<Rigidbody>();
        // Kinematic holds the victim where it was placed until an accepted push frees it, so later
        // motion shows that the push happened.
        rb.SetKinematic(true);
        o.AddComponent<engine::physics::BoxCollider>();
        o.AddComponent<Entity>().SetGroup(group);
        o.AddComponent<Pushable>();
        return o;
    }
    HitTrigger& Foot(glm::vec3 at, EntityGroup group = EntityGroup::Player) {
        auto& o = GameObject::Create("Foot");
        o.GetTransform().SetPosition(at);
        auto& c = o.AddComponent<engine::physics::BoxCollider>();
        // A size of 2 reaches 1 unit each way from the centre. A unit box centred at x = 1.2
        // begins at 0.7, so the two overlap by 0.3.
        c.SetSize(glm::vec3(2.0f));
        c.SetTrigger(true);
        auto& t = o.AddComponent<HitTrigger>();
        t.damage = 1;
        t.pushForce = 5.0f;
        t.damageType = DamageType::Kick;
        t.group = group;
        return t;
    }
};

// The hit point is the spot on the victim nearest the trigger's centre, brought to the trigger's
// height. In the side kick the box spans x from 0.7 to 1.7, which gives (0.7, 0, 0) and a push
// along +X. With the victim straight above, the nearest spot is (0, 0.7, 0), which drops to the
// centre itself and leaves no direction to push in.
TEST_F(HitSourcesTest, TriggerHitsPushHorizontallyAwayAndNeverWithNaN) {
    struct Case {
        const char* name;
        glm::vec3 victimAt;
        EntityGroup triggerGroup;
        // The victim carries two hittables, an Entity and a Pushable, so 2 means both accepted.
        // Friendly fire or immunity takes away one without affecting the other.
        size_t tookHit;  // hittables in the trigger's list
        bool pushed;
        glm::vec3 hitPoint;  // world space, at the trigger's height
        DamageType propImmune = DamageType::None;
    };
    const Case cases[] = {
        {"side kick", {1.2f, 0.3f, 0}, EntityGroup::Player, 2, true, {0.7f, 0, 0}},
        {"point-blank: the trigger's centre inside the victim",
         {0.2f, 0, 0},
         EntityGroup::Player,
         2,
         false,
         {0, 0, 0}},
        {"victim straight above", {0, 1.2f, 0}, EntityGroup::Player, 2, false, {0, 0, 0}},
        {"friendly fire: only the prop part takes it",
         {1.2f, 0.3f, 0},
         EntityGroup::Enemy,
         1,
         true,
         {0.7f, 0, 0}},
        {"a prop part immune to kicks: only the entity takes it",
         {1.2f, 0.3f, 0},
         EntityGroup::Player,
         1,
         false,
         {0.7f, 0, 0},
         DamageType::Kick | DamageType::Frost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& victim = Victim(c.victimAt);
        victim.GetComponent<Pushable>()->immune = c.propImmune;
        Frames(12);  // past the entity's first accept window
        // The foot appears only after the wait. Were it there from the start, the overlap would
        // begin inside the entity's window and the hit would be refused.
        auto& foot = Foot({0, 0, 0}, c.triggerGroup);
        std::vector<IHittable*> took;
        foot.OnHit.AddListener([&](const std::vector<IHittable*>& list) { took = list; });
        HitInfo seen;
        victim.GetComponent<Entity>()->OnHit().AddListener([&](const HitInfo& h) { seen = h; });
        Frames(3);

        auto* rb = victim.GetComponent<Rigidbody>();
        EXPECT_EQ(took.size(), c.tookHit);
        // The one immune set in the table includes Kick, so any immunity here means the pushable
        // refuses and the body stays kinematic. A hit without a direction still frees the body,
        // though it adds no speed.
        EXPECT_EQ(rb->IsKinematic(), c.propImmune != DamageType::None)
            << "a pushable hit always frees the body";
        EXPECT_TRUE(engine::IsFinite(rb->Velocity()));
        EXPECT_TRUE(engine::IsFinite(victim.GetTransform().Position()));
        if (c.pushed) {
            // The trigger pushes with 5, so more than 4 must remain along +X. Vertical speed stays
            // near zero even though the victim's centre lies 0.3 above the trigger, because the
            // direction is kept horizontal.
            EXPECT_GT(rb->Velocity().x, 4.0f);
            EXPECT_NEAR(rb->Velocity().y, 0.0f, 1e-3f);
        } else {
            EXPECT_LT(glm::length(rb->Velocity()), 1e-4f);
        }
        // An enemy trigger is refused by the enemy entity, so its listener never fills in the hit
        // and there is nothing to compare.
        if (c.triggerGroup == EntityGroup::Player) {
            EXPECT_NEAR(seen.hitPoint.x, c.hitPoint.x, 1e-3f);
            EXPECT_NEAR(seen.hitPoint.y, c.hitPoint.y, 1e-3f);
            EXPECT_EQ(seen.direction, c.hitPoint == glm::vec3(0) ? glm::vec3(0) : glm::vec3(1, 0, 0))
                << "from the trigger to the hit point; zero, never NaN, when they meet";
            EXPECT_EQ(victim.GetComponent<Entity>()->Health(), 0);
        }
        GameObject::Destroy(victim);
        GameObject::Destroy(foot.GetGameObject());
        Frames(1);
    }
}

TEST_F(HitSourcesTest, APushableRefusesTheKindsItIsImmuneTo) {
    struct Case {
        DamageType immune;
        DamageType hit;
        bool pushed;
    };
    // A hit is refused when its kind is in the immune set. The last row has a hit of no kind,
    // which shares nothing with any set and so gets through.
    const Case cases[] = {
        {DamageType::None, DamageType::Kick, true},
        {DamageType::Kick, DamageType::Kick, false},
        {DamageType::Kick | DamageType::Frost, DamageType::Frost, false},
        {DamageType::Bullet, DamageType::Kick, true},
        {DamageType::Kick, DamageType::None, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DamageTypeText(c.immune) + " hit by " + DamageTypeText(c.hit));
        auto& crate = GameObject::Create("Crate");
        auto& rb = crate.AddComponent<Rigidbody>();
        rb.SetKinematic(true);
        crate.AddComponent<engine::physics::BoxCollider>();
        auto& pushable = crate.AddComponent<Pushable>();
        pushable.immune = c.immune;
        // One frame is enough here: the crate has no Entity, and so no accept window to wait for.
        Frames(1);
        HitInfo hit;
        hit.damageType = c.hit;
        hit.pushForce = 2.0f;
        hit.direction = {0, 0, 1};
        EXPECT_EQ(pushable.CanTakeHit(hit), c.pushed);
        pushable.TakeHit(hit);  // as a death effect pushes its pieces, without asking first
        Frames(1);
        // A refused hit must leave the body exactly as it was, still kinematic and at rest.
        EXPECT_EQ(rb.IsKinematic(), !c.pushed);
        EXPECT_EQ(glm::length(rb.Velocity()) > 1.0f, c.pushed);
        GameObject::Destroy(crate);
        Frames(1);
    }
}

// The search starts at the collider's own object and climbs through its parents, so the child's
// Pushable comes before the parent's Entity. Objects that are inactive are passed over: with only
// the hitbox off, the body still takes the hit, but with the body off its child is inactive as
// well and nobody does.
TEST_F(HitSourcesTest, ATriggerHitsUpToTheParentsAndOnlyActiveObjects) {
    struct Case {
        const char* name;
        const char* inactive;  // the object switched off before the entry, or none
        // When false, the test calls OnTriggerEnter itself, to reproduce an entry that arrives
        // after the object was switched off.
        bool throughPhysics;
        std::vector<std::string> took;  // nearest first
    };
    const Case cases[] = {
        {"a child hitbox entering the trigger", nullptr, true, {"Hitbox", "Body"}},
        {"the hitbox switched off in the same step", "Hitbox", false, {"Body"}},
        {"the whole body switched off", "Body", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An enemy whose collider sits on a child: the entity is on the parent.
        auto& body = GameObject::Create("Body");
        body.GetTransform().SetPosition({1.2f, 0, 0});
        body.AddComponent<Entity>().SetGroup(EntityGroup::Enemy);
        auto& hitbox = GameObject::Create("Hitbox", &body.GetTransform());
        hitbox.AddComponent<Rigidbody>().SetKinematic(true);
        auto& collider = hitbox.AddComponent<engine::physics::BoxCollider>();
        hitbox.AddComponent<Pushable>();
        Frames(12);  // past the entity's first accept window
        // Starts out of reach, covering x from -6 to -4 while the hitbox begins at 0.7. The entry
        // then happens only when the test moves the foot or reports it by hand.
        HitTrigger& foot = Foot({-5, 0, 0});
        std::vector<std::string> took;
        foot.OnHit.AddListener([&](const std::vector<IHittable*>& list) {
            // IHittable does not give access to the object, so each entry is cast across to
            // Component. The reference form throws if a hittable is not a component, which fails
            // the test instead of reading a null pointer.
            for (IHittable* h : list)
                took.push_back(dynamic_cast<engine::Component&>(*h).GetGameObject().Name());
        });
        if (c.throughPhysics) {
            foot.GetTransform().SetPosition({0, 0, 0});
            Frames(3);
        } else {
            (std::string(c.inactive) == "Body" ? body : hitbox).SetActive(false);
            foot.OnTriggerEnter(collider);
        }
        EXPECT_EQ(took, c.took);
        GameObject::Destroy(foot.GetGameObject());
        GameObject::Destroy(body);
        Frames(1);
    }
}

// A push without a usable direction is dropped silently, whereas a missing body or a hit point
// that is not a number also logs a warning. Either way PushBody returns false and the velocity
// stays finite.
TEST_F(HitSourcesTest, PushesThatCannotBeMadeSoundlyAreDroppedWithAWarning) {
    auto& box = GameObject::Create("Crate");
    auto& rb = box.AddComponent<Rigidbody>();
    box.AddComponent<engine::physics::BoxCollider>();
    Frames(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Rigidbody* body;
        glm::vec3 direction;
        glm::vec3 hitPoint;
        bool pushed;
        bool warned;
    };
    const Case cases[] = {
        {"sound push", &rb, {0, 0, 1}, {0, 0, 0}, true, false},
        {"no body", nullptr, {0, 0, 1}, {0, 0, 0}, false, true},
        {"zero direction", &rb, {0, 0, 0}, {0, 0, 0}, false, false},
        {"NaN direction", &rb, {nan, 0, 0}, {0, 0, 0}, false, false},
        {"NaN hit point", &rb, {0, 0, 1}, {nan, 0, 0}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one body, so speed and spin left by the previous push must go before the
        // next is judged.
        rb.SetVelocity(glm::vec3(0.0f));
        rb.SetAngularVelocity(glm::vec3(0.0f));
        log_->Clear();
        HitInfo hit;
        hit.pushForce = 2.0f;
        hit.direction = c.direction;
        hit.hitPoint = c.hitPoint;
        EXPECT_EQ(PushBody(c.body, hit, "Crate"), c.pushed);
        Frames(1);
        // Checked for dropped pushes too, since a single NaN reaching the body would spread
        // through its later motion.
        EXPECT_TRUE(engine::IsFinite(rb.Velocity()));
        EXPECT_EQ(glm::length(rb.Velocity()) > 1.0f, c.pushed);
        EXPECT_EQ(log_->Count(engine::LogLevel::Warning) > 0, c.warned);
    }
    rb.SetMass(0.0f);  // refused by the body: a push never divides by zero
    EXPECT_GT(rb.Mass(), 0.0f);

    auto& loose = GameObject::Create("NoBody").AddComponent<Pushable>();
    Frames(1);
    // Cleared after the frame in which the component starts, so the warning has to come from the
    // hit itself.
    log_->Clear();
    HitInfo hit;
    hit.pushForce = 1.0f;
    hit.direction = {1, 0, 0};
    loose.TakeHit(hit);
    EXPECT_TRUE(log_->Contains("No rigid body to push on 'NoBody'"));
}

TEST_F(HitSourcesTest, HardCollisionsHurtExceptAgainstTheCharacterLayer) {
    // Names layer 8 so that the SetLayer call below puts the wall on the character layer.
    engine::physics::Layers::SetName(8, "Character");
    struct Case {
        const char* name;
        float speed;
        bool wallOnCharacterLayer;
        bool hurt;
    };
    const Case cases[] = {
        {"fast into a wall", 8.0f, false, true},
        {"too slow", 2.0f, false, false},
        {"fast into the character", 8.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& wall = GameObject::Create("Wall");
        wall.GetTransform().SetPosition({2, 0, 0});
        // The wall is 1 unit thick around x = 2, so its near face is at 1.5, where the contact
        // point is expected. The sphere of radius 0.5 touches it once its centre has moved from -2
        // to 1.
        wall.AddComponent<engine::physics::BoxCollider>().SetSize({1, 4, 4});
        if (c.wallOnCharacterLayer) wall.SetLayer(8);
        auto& enemy = GameObject::Create("Thrown");
        enemy.GetTransform().SetPosition({-2, 0, 0});
        auto& rb = enemy.AddComponent<Rigidbody>();
        enemy.AddComponent<engine::physics::SphereCollider>().SetRadius(0.5f);
        auto& entity = enemy.AddComponent<Entity>();
        // With 3 health the entity survives the 1 damage, so a second hit would not be hidden by
        // its death.
        entity.health = 3;
        // The limit lies between the two speeds in the table: 8 hurts and 2 does not.
        enemy.AddComponent<EntityCollision>().speedForDamage = 5.0f;
        std::vector<HitInfo> hits;
        entity.OnHit().AddListener([&](const HitInfo& h) { hits.push_back(h); });
        Frames(10);  // the entity's window has passed before the impact
        rb.SetVelocity({c.speed, 0, 0});
        Frames(90);

        // Stops the test on a wrong count, because the first element is read next. Exactly one hit
        // is allowed for one impact.
        ASSERT_EQ(hits.size(), c.hurt ? 1u : 0u);
        if (c.hurt) {
            const HitInfo& h = hits[0];
            EXPECT_EQ(h.damage, 1);
            EXPECT_EQ(h.damageType, DamageType::Collision);
            // The push force of a collision hit follows the impact speed, here 8, with some room
            // for speed lost on the way.
            EXPECT_NEAR(h.pushForce, c.speed, 0.5f);
            EXPECT_NEAR(glm::length(h.direction), 1.0f, 1e-4f);
            EXPECT_NEAR(h.hitPoint.x, 1.5f, 0.1f) << "the contact point on the wall, in world space";
            // Coming from no group, a collision hit is not stopped by friendly fire, whichever
            // group the entity is in.
            EXPECT_EQ(h.from, EntityGroup::None);
        }
        GameObject::Destroy(wall);
        GameObject::Destroy(enemy);
        Frames(1);
    }
}

}  // namespace
