/*
 * Checks ray casts, sphere sweeps, overlap tests and closest-point queries against a small scene
 * laid out along +x. The fixture builds a new world for each test, so shapes that a test adds or
 * destroys do not reach the others. No test steps the world, so the bodies stay where they were
 * put and distances can be worked out by hand. Queries leave out triggers unless the filter asks
 * for them, which is why the zone is missing from the default casts.
 */
#include <gtest/gtest.h>

#include "engine/physics/world.h"
#include "physics_scene.h"

namespace {

using namespace engine::physics;
using namespace physics_test;

constexpr int kWalls = 1, kEnemies = 2, kZones = 3, kEmpty = 4;

// Along +x from the origin: a trigger zone at 2, a wall at 5, an enemy sphere at 10.
class QueryTest : public ::testing::Test {
  protected:
    // The half extents and the radius are all 0.5, so along x the zone spans 1.5 to 2.5, the wall
    // 4.5 to 5.5 and the enemy 9.5 to 10.5.
    QueryTest() {
        zone = StaticBox(world, {2, 0, 0}, glm::vec3(0.5f), kZones, true);
        wall = StaticBox(world, {5, 0, 0}, glm::vec3(0.5f), kWalls);
        enemyBody = DynamicSphere(world, {10, 0, 0}, 0.5f, kEnemies, BodyType::Dynamic, &enemy);
    }
    PhysicsWorld world;
    ColliderId zone, wall, enemy;
    BodyId enemyBody;
};

enum class Kind { Ray, Sphere, Overlap };

struct CastCase {
    const char* name;
    Kind kind;
    LayerMask mask;
    bool triggers;
    int expected;  // 0 none, 1 wall, 2 enemy, 3 zone
    // How far the ray's origin or the sphere's centre travels to the hit; not read for misses and
    // overlaps.
    float distance;
};

TEST_F(QueryTest, CastsHonourLayerMasksAndTriggers) {
    // A swept sphere touches one radius earlier than a ray: the wall's face at 4.5 less 0.25 gives
    // 4.25, and the enemy's 9.5 gives 9.25.
    const CastCase cases[] = {
        {"ray, all layers", Kind::Ray, kAllLayers, false, 1, 4.5f},
        {"ray, enemies only", Kind::Ray, LayerBit(kEnemies), false, 2, 9.5f},
        {"ray, triggers left out", Kind::Ray, LayerBit(kZones), false, 0, 0},
        {"ray, triggers asked for", Kind::Ray, kAllLayers, true, 3, 1.5f},
        {"ray, empty layer", Kind::Ray, LayerBit(kEmpty), false, 0, 0},
        {"sphere, all layers", Kind::Sphere, kAllLayers, false, 1, 4.25f},
        {"sphere, enemies only", Kind::Sphere, LayerBit(kEnemies), false, 2, 9.25f},
        {"sphere, empty layer", Kind::Sphere, LayerBit(kEmpty), false, 0, 0},
        {"overlap at the wall, all", Kind::Overlap, kAllLayers, false, 1, 0},
        {"overlap at the wall, enemies only", Kind::Overlap, LayerBit(kEnemies), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QueryFilter filter{c.mask, c.triggers, {}};
        // Indexed by CastCase::expected. Slot 0 is a filler, since a miss is handled before the
        // lookup.
        const ColliderId expected[] = {ColliderId{}, wall, enemy, zone};
        if (c.kind == Kind::Overlap) {
            auto found = world.OverlapSphere({5, 0, 0}, 1.0f, filter);
            if (c.expected == 0)
                EXPECT_TRUE(found.empty());
            else
                EXPECT_EQ(found, std::vector<ColliderId>{expected[c.expected]});
            continue;
        }
        auto hit = c.kind == Kind::Ray ? world.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, filter)
                                       : world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 100.0f, filter);
        if (c.expected == 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, expected[c.expected]);
        EXPECT_NEAR(hit->distance, c.distance, 0.02f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 0.01f);
    }
}

TEST_F(QueryTest, AllHitsComeOncePerColliderNearestFirst) {
    // The direction's length of 2 must not scale the result: the enemy's hit point is still at x =
    // 9.5.
    auto hits = world.RaycastAll({0, 0, 0}, {2, 0, 0}, 100.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, wall);
    EXPECT_EQ(hits[1].collider, enemy);
    EXPECT_EQ(hits[1].body, enemyBody);
    // The wall is attached to no body, so its hit carries an empty id.
    EXPECT_FALSE(hits[0].body);
    EXPECT_NEAR(hits[1].point.x, 9.5f, 0.01f);
    EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 4.0f).empty());    // too short
    EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, 0}, 100.0f).empty());  // no direction
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.2f, {0, 0, 0}, 100.0f).has_value());
}

// A ray that starts inside a shape leaves it without a hit. The last cast ignores the enemy's
// body: from x = 12 it would otherwise meet the sphere at 10.5, after 1.5 of its 2.5 length.
TEST_F(QueryTest, RayIgnoresTheShapesContainingItsOrigin) {
    // Fired from inside the wall, as a bullet spawned inside its shooter.
    auto hit = world.Raycast({5, 0, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, enemy);
    // From inside the enemy back towards the wall.
    hit = world.Raycast({10, 0, 0}, {-1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
    // ignoreBody drops the shooter's own body as well.
    EXPECT_FALSE(world.Raycast({12, 0, 0}, {-1, 0, 0}, 2.5f, {kAllLayers, false, enemyBody}).has_value());
}

TEST_F(QueryTest, SphereSweepReportsShapesOverlappedAtTheStart) {
    auto first = world.SphereCast({4.8f, 0, 0}, 0.5f, {1, 0, 0}, 10.0f);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->collider, wall);
    EXPECT_TRUE(first->initialOverlap);
    EXPECT_EQ(first->distance, 0.0f);
    EXPECT_NEAR(first->normal.x, -1.0f, 1e-5f);

    auto all = world.SphereCastAll({4.8f, 0, 0}, 0.5f, {1, 0, 0}, 10.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, wall);
    EXPECT_TRUE(all[0].initialOverlap);
    EXPECT_EQ(all[1].collider, enemy);
    EXPECT_FALSE(all[1].initialOverlap);
    // Contact comes when the centres are 0.5 + 0.5 = 1 apart, at x = 9, and 9 - 4.8 = 4.2.
    EXPECT_NEAR(all[1].distance, 4.2f, 0.02f);

    // A zero-length sweep is an overlap test.
    auto still = world.SphereCastAll({10.2f, 0, 0}, 0.5f, {0, 0, 1}, 0.0f);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].collider, enemy);
}

TEST_F(QueryTest, ClosestPointOnEachKindOfShape) {
    EXPECT_NEAR(glm::length(world.ClosestPoint(wall, {0, 0, 0}) - glm::vec3(4.5f, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(world.ClosestPoint(wall, {5.1f, 0.2f, 0}), glm::vec3(5.1f, 0.2f, 0));  // inside: itself
    EXPECT_NEAR(glm::length(world.ClosestPoint(enemy, {10, 3, 0}) - glm::vec3(10, 0.5f, 0)), 0.0f, 1e-5f);

    ColliderDef capsule;
    // The height of 2 includes the round ends and axis 1 is y, so the top is at y = 1.
    capsule.shape = CapsuleShape{0.5f, 2.0f, 1};
    capsule.localPose.position = {0, 0, -5};
    ColliderId cap = world.CreateCollider({}, capsule);
    EXPECT_NEAR(glm::length(world.ClosestPoint(cap, {0, 5, -5}) - glm::vec3(0, 1, -5)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(world.ClosestPoint(cap, {2, 0.2f, -5}) - glm::vec3(0.5f, 0.2f, -5)), 0.0f, 1e-5f);

    ColliderDef hull;
    hull.shape = ConvexHullShape{
        {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}};
    hull.localPose.position = {0, 10, 0};
    ColliderId cube = world.CreateCollider({}, hull);
    glm::vec3 onHull = world.ClosestPoint(cube, {0, 0, 0});
    EXPECT_NEAR(onHull.y, 9.0f, 0.05f);  // the hull's margin may add a little
    EXPECT_NEAR(onHull.x, 0.0f, 0.05f);
    EXPECT_TRUE(world.ContainsPoint(cube, {0.5f, 10.5f, 0}));
    EXPECT_FALSE(world.ContainsPoint(cube, {0, 12, 0}));
}

TEST_F(QueryTest, TriangleMeshIsHitFromEitherSideButContainsNothing) {
    ColliderDef floor;
    floor.shape =
        TriangleMeshShape{{{-20, -3, -20}, {20, -3, -20}, {20, -3, 20}, {-20, -3, 20}}, {0, 2, 1, 0, 3, 2}};
    ColliderId mesh = world.CreateCollider({}, floor);
    // Fired at x = 0, z = 3, away from the diagonal x = z that the two triangles share.
    auto down = world.Raycast({0, 0, 3}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider, mesh);
    EXPECT_NEAR(down->distance, 3.0f, 1e-4f);
    EXPECT_NEAR(std::abs(down->normal.y), 1.0f, 1e-4f);
    EXPECT_FALSE(world.ContainsPoint(mesh, {0, -3, 0}));
    EXPECT_NEAR(world.ClosestPoint(mesh, {1, 5, 1}).y, -3.0f, 1e-5f);
    // A triangle mesh cannot move.
    ColliderDef onBody = floor;
    EXPECT_THROW(world.CreateCollider(enemyBody, onBody), PhysicsError);
}

TEST_F(QueryTest, OverlapsOfBoxesAndOfColliders) {
    // Covers x from 4.5 to 10.5, so both solid shapes are found, while the zone ends at 2.5.
    auto inBox = world.OverlapBox({7.5f, 0, 0}, {3, 1, 1}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(inBox, (std::vector<ColliderId>{wall, enemy}));
    // Turned 45 degrees about y, a thin box between the two misses both.
    auto turned = world.OverlapBox({7.5f, 0, 0}, {1.2f, 1, 0.05f},
                                   glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_TRUE(turned.empty());
    EXPECT_EQ(world.OverlapCollider(zone), std::vector<ColliderId>{});
    // Spans 5.4 to 6.4 and so overlaps the wall by 0.1. The collider itself is left out of its own
    // result.
    ColliderId near = StaticBox(world, {5.9f, 0, 0}, glm::vec3(0.5f), kWalls);
    EXPECT_EQ(world.OverlapCollider(near), std::vector<ColliderId>{wall});
}

// An id names one collider in one world. The new box takes the freed slot, so its index is the old
// one and the rest of the id must tell them apart. Another world refuses the id altogether.
TEST_F(QueryTest, StaleAndForeignIdsAreDetected) {
    world.DestroyCollider(wall);
    EXPECT_FALSE(world.IsValid(wall));
    EXPECT_THROW(world.ClosestPoint(wall, {0, 0, 0}), PhysicsError);
    world.DestroyCollider(wall);  // again: ignored
    ColliderId reused = StaticBox(world, {5, 0, 0}, glm::vec3(0.5f));
    EXPECT_EQ(reused.index, wall.index);
    EXPECT_NE(reused, wall);
    PhysicsWorld other;
    EXPECT_THROW(other.ClosestPoint(reused, {0, 0, 0}), PhysicsError);
    EXPECT_THROW(world.GetPose(BodyId{}), PhysicsError);
}

}  // namespace
