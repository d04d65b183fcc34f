/*
 * Checks the static table of layer names and the matrix of which layers collide. The fixture
 * resets that table before and after each test, as changes would otherwise leak into other tests.
 * The test loads settings from JSON, reads names and masks back, then changes one pair at run
 * time.
 */
#include "engine/physics/layers.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_types.h"

namespace {

using namespace engine::physics;

struct LayersTest : ::testing::Test {
    void SetUp() override { Layers::Reset(); }
    void TearDown() override { Layers::Reset(); }
};

TEST_F(LayersTest, NamesMasksAndTheCollisionMatrixLoadFromSettings) {
    Layers::Load(nlohmann::json::parse(R"({"names": {"8": "Character", "9": "EnemyDead", "10": "Enemy"},
                                           "ignore": [["Character", "EnemyDead"]]})"));
    EXPECT_EQ(Layers::NameToLayer("EnemyDead"), 9);
    EXPECT_EQ(Layers::NameToLayer("Nobody"), -1);
    // The settings name only layers 8 to 10, so this name is built in.
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::GetMask({"Character", "Enemy"}), LayerBit(8) | LayerBit(10));
    EXPECT_EQ(Layers::GetMask({"Typo"}), 0u);  // with a warning
    EXPECT_FALSE(Layers::Collides(8, 9));
    EXPECT_FALSE(Layers::Collides(9, 8));
    EXPECT_TRUE(Layers::Collides(8, 10));
    EXPECT_EQ(Layers::CollisionMask(9) & LayerBit(8), 0u);
    // Asking about a layer beyond 31 answers false, while naming one throws.
    EXPECT_FALSE(Layers::Collides(8, 40));
    EXPECT_THROW(Layers::SetName(32, "Out"), PhysicsError);
    EXPECT_THROW(Layers::Load(nlohmann::json::parse(R"({"ignore": [["Character", "Ghost"]]})")),
                 PhysicsError);
    uint64_t version = Layers::Version();
    Layers::SetCollides(8, 9, true);
    EXPECT_GT(Layers::Version(), version);
    EXPECT_TRUE(Layers::Collides(8, 9));
}

}  // namespace
