// The navigation baker: bakes the static boxes below it, is the active mesh while enabled, and
// reuses the cached mesh for the same area shown again.
#include "engine/nav/nav_baker.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/nav/navigation.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::nav::NavBaker;
using engine::nav::Navigation;

// The active mesh and the mesh cache are static and outlive a test's objects, so both ends of each
// test clear the cache, and the teardown drops the active mesh before the engine goes down.
class NavBakerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        NavBaker::Cache().Clear();
    }
    void TearDown() override {
        Navigation::SetActiveMesh(nullptr);
        NavBaker::Cache().Clear();
        EngineTest::TearDown();
    }
    // An area: a 10 x 20 floor (scaled unit box), a crate with a body, a trigger, and the baker.
    NavBaker& MakeArea(const std::string& key) {
        auto& root = GameObject::Create("Area");
        auto& floor = GameObject::Create("Floor");
        floor.GetTransform().SetParent(&root.GetTransform(), false);
        // With the scale below, the floor spans x from -5 to 5 and z from 0 to 20, and its top
        // lies at y = 0.
        floor.GetTransform().SetLocalPosition({0, -0.1f, 10});
        floor.GetTransform().SetLocalScale({10, 0.2f, 20});
        floor.AddComponent<engine::physics::BoxCollider>();
        auto& crate = GameObject::Create("Crate");
        crate.GetTransform().SetParent(&root.GetTransform(), false);
        crate.AddComponent<engine::physics::Rigidbody>();
        crate.AddComponent<engine::physics::BoxCollider>();
        auto& trigger = GameObject::Create("Trigger");
        trigger.GetTransform().SetParent(&root.GetTransform(), false);
        trigger.AddComponent<engine::physics::BoxCollider>().SetTrigger(true);
        // Added last, so that the whole area already stands below the baker when it collects
        // geometry.
        auto& baker = root.AddComponent<NavBaker>();
        baker.key = key;
        return baker;
    }
};

TEST_F(NavBakerTest, BakesOnlyStaticSolidBoxesAndIsTheActiveMeshWhileEnabled) {
    auto& baker = MakeArea("area_a");
    ASSERT_TRUE(baker.Mesh());
    // One box is 6 faces of 2 triangles, 36 indices. Letting in the crate or the trigger as well
    // would make it 72.
    EXPECT_EQ(baker.CollectGeometry().indices.size(), 36u) << "the floor only";
    EXPECT_EQ(Navigation::ActiveMesh(), baker.Mesh());
    // The query point hangs 1 above the floor, well inside its edges, so the nearest point should
    // keep its x.
    const auto onFloor = Navigation::NearestPoint({2, 1, 15});
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->x, 2.0f, 0.3f);
    baker.SetEnabled(false);
    EXPECT_EQ(Navigation::ActiveMesh(), nullptr);
    baker.SetEnabled(true);
    EXPECT_EQ(Navigation::ActiveMesh(), baker.Mesh());
}

TEST_F(NavBakerTest, TheSameAreaShownAgainReusesItsMeshAndAChangedOneBakesAnew) {
    // Bakes are counted from here, so the test does not depend on whether clearing the cache
    // resets the counter.
    const auto bakesBefore = NavBaker::Cache().BakeCount();
    auto& first = MakeArea("area_a");
    const auto firstMesh = first.Mesh();
    ASSERT_EQ(NavBaker::Cache().BakeCount() - bakesBefore, 1u);
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Navigation::ActiveMesh(), nullptr);
    // The first baker goes away, so the second one can only get the same mesh from the cache, by
    // key and unchanged geometry.
    GameObject::Destroy(first.GetGameObject());
    Frames(1);

    auto& kept = MakeArea("area_a");  // rebuilt from the same template
    EXPECT_EQ(kept.Mesh(), firstMesh);
    EXPECT_EQ(NavBaker::Cache().BakeCount() - bakesBefore, 1u);
    EXPECT_EQ(Navigation::ActiveMesh(), firstMesh);

    // Widens the floor from 10 to 12 under the same key: the key alone must not be enough to reuse
    // a mesh.
    kept.GetTransform().Find("Floor")->SetLocalScale({12, 0.2f, 20});
    kept.Rebake();
    EXPECT_NE(kept.Mesh(), firstMesh);
    EXPECT_EQ(NavBaker::Cache().BakeCount() - bakesBefore, 2u);
    EXPECT_EQ(Navigation::ActiveMesh(), kept.Mesh());
}

TEST_F(NavBakerTest, NothingToBakeIsAWarningAndNoActiveMesh) {
    auto& root = GameObject::Create("Empty");
    root.AddComponent<NavBaker>();
    EXPECT_EQ(root.GetComponent<NavBaker>()->Mesh(), nullptr);
    EXPECT_EQ(Navigation::ActiveMesh(), nullptr);
    // Exactly one warning, although the mesh is also asked for after the baker was added: asking
    // again must not repeat it.
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 1);
}

}  // namespace
