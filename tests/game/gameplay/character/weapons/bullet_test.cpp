/*
 * Fires pooled bullets at thin walls and checks the hit, the impact effect and the way each bullet
 * goes back. A factory spawns a bullet, Init and Fly start it, and a hit, the end of its life or
 * Stop ends the flight. It then returns to the factory's idle list, or is destroyed when that list
 * is full or the factory is gone. The bullets move one unit per frame, so wall positions translate
 * directly into frames.
 */
#include "game/gameplay/character/weapons/bullet.h"

#include <gtest/gtest.h>

#include "weapons_fixture.h"

namespace {

using rumpus::gameplay::character::DamageType;
using rumpus::gameplay::character::EntityGroup;
using rumpus::gameplay::weapons::Bullet;
using rumpus::gameplay::weapons::BulletFactory;

class BulletTest : public testing_support::WeaponsTest {
  protected:
    // A bullet from the origin along +Z, one unit per frame.
    Bullet& Shoot(BulletFactory& f, float maxLifeTime = 1.0f) {
        Bullet& b = f.Spawn();
        b.maxLifeTime = maxLifeTime;
        b.GetTransform().SetPosition(glm::vec3(0.0f));
        b.Init(static_cast<float>(1.0 / kFrame), 3, EntityGroup::Player, DamageType::Bullet);
        b.Fly({0, 0, 1});
        return b;
    }
};

// The first step only covers z = 0 to 1, yet the wall at 1.5 is hit in it, because the bullet
// looks two steps ahead. A bullet that checked just its own step would still be flying here.
TEST_F(BulletTest, AThinWallWithinTwoStepsStopsTheBulletInItsFirstStep) {
    auto& f = MakeFactory(2);
    auto& wall = Wall(1.5f);
    Bullet& b = Shoot(f);
    Frames(1);
    EXPECT_FALSE(b.Flying());
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());
    ASSERT_EQ(wall.hits.size(), 1u);
    const auto& hit = wall.hits.front();
    EXPECT_NEAR(hit.hitPoint.z, 1.5f - 0.025f, 1e-3f);
    EXPECT_EQ(hit.damage, 3);
    EXPECT_EQ(hit.from, EntityGroup::Player);
    EXPECT_EQ(hit.damageType, DamageType::Bullet);
    EXPECT_FLOAT_EQ(hit.pushForce, 64.0f);
    EXPECT_NEAR(hit.direction.z, 1.0f, 1e-5f);
}

TEST_F(BulletTest, LifeEndAndHitInOneFrameReturnTheBulletOnce) {
    auto& f = MakeFactory(3);
    // From z = 0 the look-ahead ends at 2, short of the wall; from z = 1 it reaches 3, so the hit
    // falls in the second step.
    auto& wall = Wall(2.5f);
    Bullet& b = Shoot(f, static_cast<float>(3 * kFrame));
    Bullet& other = Shoot(f);
    Frames(2);  // the second step hits the wall, and the life is over in the same frame
    EXPECT_EQ(wall.hits.size(), 2u);
    EXPECT_FALSE(b.Flying());
    EXPECT_EQ(f.Bullets()->IdleCount(), 3u);
    Frames(3);
    EXPECT_EQ(f.Bullets()->IdleCount(), 3u);
    // A bullet returned twice would sit in the idle list twice, and two spawns in a row would hand
    // out the same object.
    EXPECT_NE(&f.Spawn(), &f.Spawn()) << "each bullet is in the idle list once";
    (void)other;
}

TEST_F(BulletTest, ImpactEffectsShowOnlyOnFxSurfacesWhileEveryHitDealsDamage) {
    for (int layer : {kWallLayer, kGlassLayer}) {
        SCOPED_TRACE(layer == kWallLayer ? "wall" : "glass");
        auto& f = MakeFactory(2);
        auto& wall = Wall(1.5f, layer);
        Shoot(f);
        Frames(1);
        EXPECT_EQ(wall.hits.size(), 1u);
        // Two effects are pooled: a hit on the wall layer takes one out and leaves 1, while glass
        // takes none and leaves 2.
        EXPECT_EQ(f.Fxs()->IdleCount(), layer == kWallLayer ? 1u : 2u);
        Frames(64);  // an effect without particles of its own goes back after a second
        EXPECT_EQ(f.Fxs()->IdleCount(), 2u);
        engine::GameObject::Destroy(wall.GetGameObject());
        engine::GameObject::Destroy(f.GetGameObject());
        Frames(1);
    }
}

TEST_F(BulletTest, BulletsMadePastThePoolKnowTheirFactoryAndAFullIdleListDestroys) {
    // Either order: the first one back is pooled, the second finds the list full.
    for (bool grownFirst : {true, false}) {
        SCOPED_TRACE(grownFirst ? "the grown bullet back first" : "the pooled bullet back first");
        auto& f = MakeFactory(1);
        // The pool holds one bullet, so the second shot has to make a new one. Both are kept as
        // Refs because one of them will be destroyed, and a Ref then reads as empty.
        engine::Ref<engine::GameObject> pooled = &Shoot(f).GetGameObject();
        engine::Ref<engine::GameObject> grown = &Shoot(f).GetGameObject();
        EXPECT_EQ(grown->GetComponent<Bullet>()->Factory().Get(), &f);
        auto first = grownFirst ? grown : pooled, second = grownFirst ? pooled : grown;
        first->GetComponent<Bullet>()->Stop();
        second->GetComponent<Bullet>()->Stop();
        Frames(1);
        EXPECT_TRUE(first && !first->ActiveSelf());
        EXPECT_FALSE(second);
        EXPECT_EQ(f.Bullets()->IdleCount(), 1u);
        engine::GameObject::Destroy(f.GetGameObject());
        Frames(1);
    }
}

TEST_F(BulletTest, ABulletWhoseFactoryIsGoneDestroysItselfAtTheEndOfItsFlight) {
    auto& f = MakeFactory(1);
    Bullet& b = Shoot(f, static_cast<float>(4 * kFrame));
    // Detached from its parent so that destroying the factory's object cannot take the bullet
    // along with it.
    b.GetTransform().SetParent(nullptr);
    engine::Ref<engine::GameObject> bullet = &b.GetGameObject();
    engine::GameObject::Destroy(f.GetGameObject());
    Frames(1);
    ASSERT_TRUE(bullet);
    EXPECT_FALSE(b.Factory());
    // One frame of the four-frame life has already passed, so five more are sure to end it.
    Frames(5);
    EXPECT_FALSE(bullet);
}

}  // namespace
