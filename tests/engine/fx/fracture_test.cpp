/*
 * Breaks solids into pieces at two levels. The plain test calls FractureMesh on bare arrays and
 * judges the pieces by geometry alone: closed, right way out, adding up to the source and
 * repeatable for one seed. The fixture test drives FractureGeometry on a crate in a scene, where
 * Prepare starts the work, Fracture returns the root of the pieces, and Listener keeps the report
 * that is compared with that root.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/fx/cut_meshes.h"
#include "engine/fx/fracture_geometry.h"
#include "engine/fx/fracture_mesh.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_renderer.h"
#include "support/physics_fixture.h"

namespace {

using engine::GameObject;
using engine::fx::FractureGeometry;
using engine::fx::FractureMesh;
using engine::fx::FractureRecipe;
using engine::fx::MeshArrays;
using engine::fx::MeshView;
using namespace fx_test;

TEST(FractureMesh, PiecesAreClosedAndFillTheWholeExactlyTheSameForTheSameSeed) {
    struct Case {
        const char* name;
        MeshArrays mesh;
        int pieces;
    };
    const Case cases[] = {
        {"crate", Box(glm::vec3(-0.5f), glm::vec3(0.5f)), 10},
        {"door", Box({-0.6f, 0, -0.05f}, {0.6f, 2.1f, 0.05f}), 6},
        {"ring", Torus(), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recipe's last number is the seed: 7 here and in the repeat below, 8 in the run that
        // must differ.
        const auto pieces = FractureMesh(MeshView::Of(c.mesh), {c.pieces, 3, 7});
        ASSERT_EQ(pieces.size(), size_t(c.pieces));
        double sum = 0.0;
        for (const auto& p : pieces) {
            EXPECT_TRUE(Closed(p));
            ASSERT_EQ(p.submeshes.size(), c.mesh.submeshes.size() + 1)
                << "its own submeshes, then the inside";
            EXPECT_FALSE(p.submeshes.back().empty());
            // Tested for each piece, because an inside-out piece has a negative volume that could
            // go unnoticed in the sum.
            EXPECT_GT(SignedVolume(p), 0.0);
            sum += SignedVolume(p);
        }
        // Gaps lower the sum and overlaps raise it. The tolerance scales with the solid: the door
        // holds 1.2 * 2.1 * 0.1 = 0.252, which allows about 2.5e-6.
        EXPECT_NEAR(sum, SignedVolume(c.mesh), 1e-5 * SignedVolume(c.mesh));
        const auto again = FractureMesh(MeshView::Of(c.mesh), {c.pieces, 3, 7});
        const auto other = FractureMesh(MeshView::Of(c.mesh), {c.pieces, 3, 8});
        ASSERT_EQ(again.size(), pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(std::memcmp(again[i].positions.data(), pieces[i].positions.data(),
                                  pieces[i].positions.size() * sizeof(glm::vec3)),
                      0);
        EXPECT_NE(other[0].positions, pieces[0].positions) << "another seed, other pieces";
    }
}

class Listener : public engine::Component, public engine::fx::IFractureListener {
  public:
    void OnFractured(GameObject& fractured, GameObject& root) override {
        reports.emplace_back(&fractured, &root);
    }
    // Plain pointers for comparing addresses; the listener owns neither object.
    std::vector<std::pair<GameObject*, GameObject*>> reports;
};

class Fracturing : public testing_support::PhysicsTest {
  protected:
};

TEST_F(Fracturing, FractureWaitsForThePoolHidesTheObjectAndSpawnsPiecesWithItsMaterialsAndTheInside) {
    auto& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition({5, 0, -3});
    auto& crate = GameObject::Create("Crate", &holder.GetTransform());
    // With the holder at (5, 0, -3) the crate's centre lands at (6, 0.5, -3), and the scale of 2
    // makes its unit box 2 wide.
    crate.GetTransform().SetLocalPosition({1, 0.5f, 0});
    crate.GetTransform().SetLocalScale(glm::vec3(2.0f));
    crate.AddComponent<engine::render::MeshFilter>().sharedMesh =
        Box(glm::vec3(-0.5f), glm::vec3(0.5f)).ToMesh("Crate");
    auto wood = engine::render::Material::Lit({0.6f, 0.4f, 0.2f, 1}, "Wood");
    auto inside = engine::render::Material::Lit({0.9f, 0.8f, 0.6f, 1}, "Inside");
    crate.AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(wood);
    auto& listener = crate.AddComponent<Listener>();
    auto& geometry = crate.AddComponent<FractureGeometry>();
    geometry.settings.recipe = {8, 1, 3};
    geometry.settings.insideMaterial = inside;
    geometry.Prepare();  // on the pool
    // Nothing waits between Prepare and this call, so Fracture itself has to see the pooled work
    // done before it can return a root.
    GameObject* root = geometry.Fracture();

    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(crate.ActiveSelf());
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].first, &crate);
    EXPECT_EQ(listener.reports[0].second, root);
    // The root is the crate's sibling under the holder, not a child of the object that was just
    // switched off.
    EXPECT_EQ(root->GetTransform().Parent(), &holder.GetTransform());
    ASSERT_EQ(root->GetTransform().ChildCount(), 8u);
    double volume = 0.0;
    for (auto* piece : root->GetTransform().Children()) {
        auto& o = piece->GetGameObject();
        auto* renderer = o.GetComponent<engine::render::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The order matters: materials pair with submeshes by position, the crate's own first and
        // the inside last.
        EXPECT_EQ(renderer->SharedMaterials(),
                  (std::vector<std::shared_ptr<engine::render::Material>>{wood, inside}));
        EXPECT_NE(o.GetComponent<engine::physics::Rigidbody>(), nullptr);
        const auto& mesh = *o.GetComponent<engine::render::MeshFilter>()->sharedMesh;
        MeshArrays m{mesh.Vertices(), mesh.Normals(), mesh.UVs(), mesh.Colors(), mesh.SubMeshes()};
        EXPECT_LT(glm::length(m.GetBounds().Center()), 1e-4f) << "a piece sits at its own middle";
        // Where the piece is drawn in the world lies inside the crate's world box (centre (6,0.5,-3), size
        // 2).
        const glm::vec3 at = piece->Position();
        // A corner of that box is sqrt(3), about 1.732, from its centre, so 1.75 admits any point
        // inside with a little slack.
        EXPECT_LT(glm::length(at - glm::vec3(6, 0.5f, -3)), 1.75f);
        volume += SignedVolume(m);
    }
    // The volumes were summed in unscaled mesh units, where the crate holds 1; a scale of 2 on
    // three axes multiplies that by 2 * 2 * 2 = 8.
    EXPECT_NEAR(volume * 8.0, 8.0, 1e-4) << "the pieces, drawn at the crate's scale, fill it";
}

}  // namespace
