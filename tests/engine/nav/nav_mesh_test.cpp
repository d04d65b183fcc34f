#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/navigation.h"

namespace {

using namespace engine::nav;

constexpr int kWater = 2;

// A 20 x 20 floor with its top at y = 0.
NavGeometry Floor() {
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {10, 0.5f, 10});
    return g;
}

// A wall across the middle, x in [-0.5, 0.5], z in [-6, 6], 2 high.
NavGeometry FloorWithWall() {
    NavGeometry g = Floor();
    g.AddBox({0, 1, 0}, {0.5f, 1, 6});
    return g;
}

float Length(const std::vector<glm::vec3>& corners) {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::length(corners[i] - corners[i - 1]);
    return sum;
}

// Whether any stretch of the path passes through the box |x| < hx, |z| < hz.
bool Crosses(const std::vector<glm::vec3>& corners, float hx, float hz) {
    for (size_t i = 1; i < corners.size(); ++i)
        for (int s = 0; s <= 50; ++s) {
            glm::vec3 p = glm::mix(corners[i - 1], corners[i], s / 50.0f);
            if (std::abs(p.x) < hx && std::abs(p.z) < hz) return true;
        }
    return false;
}

TEST(NavMeshTest, PathGoesAroundAnObstacle) {
    auto mesh = NavMesh::Bake(FloorWithWall());
    NavPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);  // start, a turn past the wall's end, end
    EXPECT_NEAR(path.corners.front().x, -5.0f, 0.3f);
    EXPECT_NEAR(path.corners.back().x, 5.0f, 0.3f);
    EXPECT_FALSE(Crosses(path.corners, 0.5f, 6.0f));
    EXPECT_GT(Length(path.corners), 2.0f * std::sqrt(25.0f + 36.0f) - 0.5f);  // via a wall end, at least
    for (const auto& c : path.corners) EXPECT_NEAR(c.y, 0.0f, 0.3f);
    // The same query, reused path: the open floor gives a straight line.
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 8}, {5, 0, 8}, kAllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST(NavMeshTest, AreaMaskKeepsPathsOutOfExcludedAreas) {
    NavGeometry g = Floor();
    g.areaBoxes.push_back({{-1, -1, -6}, {1, 1, 6}, kWater});
    auto mesh = NavMesh::Bake(g);
    EXPECT_EQ(mesh->AreaAt({0, 0, 0}), kWater);
    EXPECT_EQ(mesh->AreaAt({5, 0, 0}), kWalkableArea);

    NavPath any, dry;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, any));
    EXPECT_EQ(any.corners.size(), 2u);  // straight through the water
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, AreaBit(kWalkableArea), dry));
    EXPECT_EQ(dry.status, NavPathStatus::Complete);
    EXPECT_FALSE(Crosses(dry.corners, 0.9f, 5.9f));
    EXPECT_GT(dry.corners.size(), 2u);
    // Nearest point with the water masked out lies on dry ground.
    auto nearest = mesh->NearestPoint({0, 0.5f, 0}, AreaBit(kWalkableArea));
    ASSERT_TRUE(nearest.has_value());
    EXPECT_GE(std::abs(nearest->x), 0.9f);
    // A costly area is walked around when a cheap way exists.
    NavPath costly;
    mesh->SetAreaCost(kWater, 50.0f);
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, costly));
    EXPECT_GT(costly.corners.size(), 2u);
}

TEST(NavMeshTest, NearestPointAndUnreachableTargets) {
    NavGeometry g = FloorWithWall();
    g.AddBox({40, 9.5f, 0}, {3, 0.5f, 3});  // an island nobody can walk to
    auto mesh = NavMesh::Bake(g);
    auto near = mesh->NearestPoint({3, 1.5f, 4});
    ASSERT_TRUE(near.has_value());
    EXPECT_NEAR(near->y, 0.0f, 0.25f);
    EXPECT_NEAR(near->x, 3.0f, 0.01f);
    EXPECT_FALSE(mesh->NearestPoint({3, 50, 4}).has_value());
    EXPECT_FALSE(mesh->NearestPoint({3, NAN, 4}).has_value());

    NavPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {40, 10, 0}, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);  // as near as the floor gets
    EXPECT_LT(path.corners.back().x, 10.0f);
    EXPECT_FALSE(mesh->CalculatePath({-5, 0, 0}, {0, 80, 0}, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, 0, path));  // nothing allowed
}

TEST(NavMeshTest, BakingRefusesBadGeometry) {
    NavGeometry none;
    EXPECT_THROW(NavMesh::Bake(none), NavError);
    NavGeometry badIndex = Floor();
    badIndex.indices.back() = 999;
    EXPECT_THROW(NavMesh::Bake(badIndex), NavError);
    NavGeometry wall;  // a face on edge: no ground at all (the library itself would crash on it)
    wall.AddMesh({{0, 0, 0}, {0, 3, 0}, {0, 0, 3}}, {0, 1, 2});
    EXPECT_THROW(NavMesh::Bake(wall), NavError);
    NavGeometry steep;  // too steep to walk on
    steep.AddMesh({{0, 0, 0}, {1, 3, 0}, {0, 0, 3}}, {0, 1, 2});
    EXPECT_THROW(NavMesh::Bake(steep), NavError);
    NavGeometry badArea = Floor();
    badArea.areas[0] = 40;
    EXPECT_THROW(NavMesh::Bake(badArea), NavError);
}

TEST(NavMeshCacheTest, BakesOncePerAreaAndAgainWhenTheAreaChanges) {
    NavMeshCache cache;
    auto first = cache.Bake("Level_3", Floor());
    EXPECT_EQ(cache.Bake("Level_3", Floor()), first);
    EXPECT_EQ(cache.BakeCount(), 1u);
    EXPECT_EQ(cache.Find("Level_3"), first);
    EXPECT_EQ(cache.Find("Level_4"), nullptr);

    auto rebuilt = cache.Bake("Level_3", FloorWithWall());
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(cache.BakeCount(), 2u);
    NavPath before, after;
    first->CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, before);
    rebuilt->CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, after);
    EXPECT_EQ(before.corners.size(), 2u);
    EXPECT_GT(after.corners.size(), 2u);

    NavGeometry marked = FloorWithWall();
    marked.areaBoxes.push_back({{4, -1, -1}, {6, 1, 1}, kWater});
    EXPECT_NE(cache.Bake("Level_3", marked), rebuilt);
    NavBuildSettings wide;
    wide.agentRadius = 1.0f;
    cache.Bake("Level_3", marked, wide);
    EXPECT_EQ(cache.BakeCount(), 4u);
    cache.Invalidate("Level_3");
    EXPECT_EQ(cache.Find("Level_3"), nullptr);
}

TEST(NavigationTest, QueriesGoToTheActiveMesh) {
    NavPath path;
    Navigation::SetActiveMesh(nullptr);
    EXPECT_FALSE(Navigation::CalculatePath({0, 0, 0}, {1, 0, 1}, kAllAreas, path));
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}).has_value());
    Navigation::SetActiveMesh(NavMesh::Bake(FloorWithWall()));
    EXPECT_TRUE(Navigation::CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, path));
    EXPECT_GT(path.corners.size(), 2u);
    Navigation::SetActiveMesh(nullptr);
}

}  // namespace
