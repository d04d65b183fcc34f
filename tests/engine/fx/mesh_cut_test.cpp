/*
 * Cuts closed solids with planes and holds the two halves to geometric rules instead of stored
 * results. Most solids come from the shared mesh builders, one from a posed and baked enemy model.
 * CutMesh turns a mesh view and a plane into a positive and a negative half, and ExpectSoundHalves
 * checks them for closed surfaces, preserved volume and, through ExpectCapFillsItsOutline, caps
 * that fit the section. Further tests cover planes through corners and faces, absent normals and
 * uvs, shared edges, and identical bytes when two cuts run on pool threads.
 */
#include "engine/fx/mesh_cut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/anim/animator.h"
#include "engine/async/thread_pool.h"
#include "engine/core/game_object.h"
#include "engine/fx/cut_meshes.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using engine::fx::CutMesh;
using engine::fx::CutPlane;
using engine::fx::CutResult;
using engine::fx::MeshArrays;
using engine::fx::MeshView;
using namespace fx_test;

// The cap submesh: its triangles' own area against the area its outline encloses. Overlapping
// or spilling triangles make the first larger; both are measured in the cap's plane.
void ExpectCapFillsItsOutline(const MeshArrays& half, const glm::vec3& capNormal) {
    // The cap is taken to be the last submesh, so a half that got no cap must not be passed in:
    // its ordinary surface would be measured instead.
    const auto& cap = half.submeshes.back();
    double triangles = 0.0, outline = 0.0;
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t + 2 < cap.size(); t += 3) {
        triangles += TriangleArea(half, cap, t);
        for (int k = 0; k < 3; ++k)
            ++edges[{KeyOf(half.positions[cap[t + k]]), KeyOf(half.positions[cap[t + (k + 1) % 3]])}];
    }
    // An edge without its reverse lies on the outline. Half the cross product of its ends, taken
    // along the cap's normal, adds up to the enclosed area, and holes subtract because they run
    // the other way round. A unit square centred on the origin gives 4 * 0.25 = 1. The normal must
    // have unit length and agree with the cap's winding, or the result is scaled or negative.
    for (const auto& [e, count] : edges) {
        if (edges.count({e.second, e.first})) continue;  // inside the cap
        auto [ax, ay, az] = e.first;
        auto [bx, by, bz] = e.second;
        outline +=
            count *
            glm::dot(glm::cross(glm::dvec3(ax, ay, az), glm::dvec3(bx, by, bz)), glm::dvec3(capNormal)) * 0.5;
    }
    // The tolerance is relative for areas above 1 and a fixed 1e-5 below that.
    EXPECT_NEAR(triangles, outline, 1e-5 * std::max(1.0, outline));
}

// An ASSERT in here leaves only this helper, so a caller that loops has to ask for failures
// itself.
void ExpectSoundHalves(const MeshArrays& source, const CutResult& r, const CutPlane& plane) {
    const double whole = SignedVolume(source);
    for (const auto* half : {&r.positive, &r.negative}) {
        // When the plane misses, the empty half counts as volume 0 below, so the other half must
        // carry the whole.
        if (half->Empty()) continue;
        EXPECT_TRUE(Closed(*half));
        // Closed counts edges and would accept a triangle squashed onto a line, so area gets its
        // own check.
        for (const auto& s : half->submeshes)
            for (size_t t = 0; t + 2 < s.size(); t += 3)
                ASSERT_GT(TriangleArea(*half, s, t), 1e-12) << "degenerate";
        for (const auto& n : half->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(SignedVolume(r.positive) + SignedVolume(r.negative), whole, 1e-5 * std::abs(whole));
    // With one half empty there is no cap, and the last submesh would be ordinary surface.
    if (!r.positive.Empty() && !r.negative.Empty()) {
        EXPECT_GT(SignedVolume(r.positive), 0.0);
        EXPECT_GT(SignedVolume(r.negative), 0.0);
        // The positive half lies on the side the normal points to, so its cap faces back along
        // -normal, and the negative half's cap faces along +normal.
        ExpectCapFillsItsOutline(r.positive, -plane.normal);
        ExpectCapFillsItsOutline(r.negative, plane.normal);
    }
}

class MeshCut : public testing_support::EngineTest {
  protected:
    // The generated enemy in a kick pose, baked: overlapping closed boxes and prisms.
    MeshArrays BakedEnemy() {
        // The steps go in order of need: files before Load, a scene before the enemy is created,
        // and the animator stepped before the bake, which freezes the pose of that moment.
        CopyPackagedContent("Models");
        engine::model::Model::ClearCache();
        engine_->Scenes().CreateScene("Test");
        auto model = engine::model::Model::Load("Models/Enemy_Kicker");
        auto& o = engine::GameObject::Create("Enemy");
        engine::model::BuildModel(o, *model);
        auto& animator = o.AddComponent<engine::anim::Animator>();
        animator.Play(engine::anim::Transition::Of(model->FindClip("kick"), 0.0f));
        animator.Step(0.25);
        auto* renderer = o.GetComponentInChildren<engine::render::SkinnedMeshRenderer>();
        engine::render::Mesh baked;
        renderer->BakeMesh(baked);
        MeshArrays m{baked.Vertices(), baked.Normals(), baked.UVs(), baked.Colors(), baked.SubMeshes()};
        return m;
    }
};

TEST_F(MeshCut, RandomPlanesThroughClosedSolidsGiveTwoClosedHalvesWhoseVolumesAddUp) {
    struct Solid {
        const char* name;
        MeshArrays mesh;
    };
    std::vector<Solid> solids;
    solids.push_back({"flat-shaded cube", Box(glm::vec3(-0.5f), glm::vec3(0.5f))});
    solids.push_back({"torus", Torus()});
    solids.push_back({"L-prism", LPrism()});
    solids.push_back({"enemy's baked pose", BakedEnemy()});
    // A fixed seed repeats the same planes from run to run, so a failing plane number can be found
    // again. The distribution's values may still differ between standard libraries.
    std::mt19937 random(24);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.name);
        // The source is checked first, because an open source would show up in the halves and look
        // like a failure of the cut.
        ASSERT_TRUE(Closed(solid.mesh));
        const auto bounds = solid.mesh.GetBounds();
        int bothSides = 0;
        for (int i = 0; i < 40; ++i) {
            glm::vec3 normal(unit(random), unit(random), unit(random));
            // The point is drawn around the middle of the bounds, yet a slanted plane near a
            // corner of the torus's box can miss the torus. That is why more than 20 of the 40
            // planes must produce two halves further down; otherwise the test could pass on
            // misses.
            glm::vec3 point = bounds.Center() +
                              bounds.Extents() * 0.8f * glm::vec3(unit(random), unit(random), unit(random));
            const auto plane = CutPlane::Through(point, normal);
            SCOPED_TRACE(testing::Message() << "plane " << i);
            const auto r = CutMesh(MeshView::Of(solid.mesh), plane);
            ExpectSoundHalves(solid.mesh, r, plane);
            bothSides += !r.positive.Empty() && !r.negative.Empty();
            // Stops at the first bad plane, since a fatal failure inside ExpectSoundHalves does
            // not end this loop.
            if (HasFatalFailure() || HasFailure()) return;
        }
        EXPECT_GT(bothSides, 20);
    }
}

// Planes through the special places of a unit cube at the origin.
TEST_F(MeshCut, PlanesThroughVerticesEdgesAndFacesAndPastTheMesh) {
    const MeshArrays cube = Box(glm::vec3(-0.5f), glm::vec3(0.5f));
    struct Case {
        const char* name;
        CutPlane plane;
        // Which halves should hold triangles.
        bool positive, negative;
    };
    // The first plane is x + y + z = 0.5, which cuts off the corner at (0.5, 0.5, 0.5) as a
    // tetrahedron of volume 1/6 and leaves 5/6. A plane lying in a face or touching one corner has
    // nothing but flat contact on its positive side, so that half must stay empty rather than hold
    // a sheet without thickness.
    const Case cases[] = {
        {"through three corners", CutPlane::Through({0.5f, 0.5f, -0.5f}, {1, 1, 1}), true, true},
        {"along two opposite edges", CutPlane::Through({0, 0, 0}, {1, 1, 0}), true, true},
        {"across the side faces", CutPlane::Through({0, 0.1f, 0}, {0, 1, 0}), true, true},
        {"in the top face", CutPlane::Through({0, 0.5f, 0}, {0, 1, 0}), false, true},
        {"in the bottom face, facing down", CutPlane::Through({0, -0.5f, 0}, {0, -1, 0}), false, true},
        {"grazing one corner", CutPlane::Through({0.5f, 0.5f, 0.5f}, {1, 1, 1}), false, true},
        {"past the mesh", CutPlane::Through({0, 2, 0}, {0, 1, 0}), false, true},
        {"past the mesh, the other way", CutPlane::Through({0, 2, 0}, {0, -1, 0}), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = CutMesh(MeshView::Of(cube), c.plane);
        EXPECT_EQ(!r.positive.Empty(), c.positive);
        EXPECT_EQ(!r.negative.Empty(), c.negative);
        ExpectSoundHalves(cube, r, c.plane);
        if (c.positive != c.negative) {
            EXPECT_EQ(r.loops, 0u) << "a whole mesh gets no cap";
        }
    }
}

TEST_F(MeshCut, MissingNormalsAreFlatAndMissingUvsZero) {
    MeshArrays bare = Box(glm::vec3(-0.5f), glm::vec3(0.5f));
    bare.normals.clear();
    bare.uvs.clear();
    const auto r = CutMesh(MeshView::Of(bare), CutPlane::Through({0, 0.2f, 0}, {0, 1, 0}));
    ASSERT_FALSE(r.positive.Empty());
    // Submesh 0 holds what is left of the source's surface; the cap is in the last submesh and is
    // not looked at here.
    const auto& walls = r.positive.submeshes[0];
    for (size_t t = 0; t + 2 < walls.size(); t += 3) {
        glm::vec3 a = r.positive.positions[walls[t]], b = r.positive.positions[walls[t + 1]],
                  c = r.positive.positions[walls[t + 2]];
        // The expected normal is worked out again from the winding of the cut triangle, so this
        // also fails if a piece of a split wall was turned over.
        glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(glm::distance(r.positive.normals[walls[t + k]], face), 0.0f, 1e-5f);
            EXPECT_EQ(r.positive.uvs[walls[t + k]], glm::vec2(0.0f));
        }
    }
    EXPECT_TRUE(Closed(r.positive));
}

// Two triangles of a square, each with its own copies of the shared diagonal's ends (as a
// flat-shaded mesh has), walking the diagonal in opposite directions.
TEST_F(MeshCut, AnEdgeSharedWithOppositeWindingIsCrossedOnce) {
    MeshArrays square;
    // Corners 2 and 3 are both (1, 1, 0), and 0 and 5 are both (0, 0, 0). The first triangle walks
    // the diagonal from 2 to 0, the second from 5 to 3.
    square.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    square.normals.assign(6, {0, 0, 1});
    square.submeshes = {{0, 1, 2, 5, 3, 4}};
    // Off the middle, so that rounding differs with the end the crossing is taken from.
    const auto r = CutMesh(MeshView::Of(square), CutPlane::Through({0.3f, 0, 0}, {1, 0.37f, 0}));
    // The plane x + 0.37y = 0.3 meets the bottom edge at x = 0.3, the left edge at y = 0.811 and
    // the diagonal at x = y = 0.219. Counting the diagonal once for each triangle would give 4.
    EXPECT_EQ(r.crossings, 3u);
    std::set<Key> onDiagonal;
    for (const auto* half : {&r.positive, &r.negative})
        for (auto p : half->positions)
            if (std::abs(p.x - p.y) < 1e-4f && p.x > 0.01f && p.x < 0.99f) onDiagonal.insert(KeyOf(p));
    EXPECT_EQ(onDiagonal.size(), 1u) << "both triangles and both halves share the crossing's bits";
}

TEST_F(MeshCut, CapsOfConcaveAndHollowSectionsStayInsideTheirOutlines) {
    struct Case {
        const char* name;
        MeshArrays mesh;
        CutPlane plane;
        size_t loops;
    };
    // The two torus cuts both give 2 loops but need different caps: the level plane makes one
    // circle inside another, so the inner one is a hole, while the upright plane cuts the tube in
    // two places and needs two separate discs.
    const Case cases[] = {
        {"L section", LPrism(), CutPlane::Through({0, 0, 0.1f}, {0, 0, 1}), 1},
        {"ring section of a torus", Torus(), CutPlane::Through({0, 0.05f, 0}, {0, 1, 0}), 2},
        {"two discs of a torus", Torus(), CutPlane::Through({0.1f, 0, 0}, {1, 0, 0}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = CutMesh(MeshView::Of(c.mesh), c.plane);
        EXPECT_EQ(r.loops, c.loops);
        EXPECT_EQ(r.openChains, 0u);
        ExpectSoundHalves(c.mesh, r, c.plane);
    }
}

bool SameBytes(const MeshArrays& a, const MeshArrays& b) {
    // Sizes are compared first because memcmp reads as many elements from y as x has, and empty
    // arrays skip memcmp, as their data may be null. Comparing bytes is stricter than ==, which
    // treats 0.0 and -0.0 as equal.
    auto same = [](const auto& x, const auto& y) {
        return x.size() == y.size() &&
               (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0);
    };
    // The loop below indexes b by a's count, so the counts have to match first.
    if (a.submeshes.size() != b.submeshes.size()) return false;
    for (size_t s = 0; s < a.submeshes.size(); ++s)
        if (!same(a.submeshes[s], b.submeshes[s])) return false;
    return same(a.positions, b.positions) && same(a.normals, b.normals) && same(a.uvs, b.uvs) &&
           same(a.colors, b.colors);
}

TEST_F(MeshCut, TwoCutsOnTwoPoolThreadsGiveTheBytesOfOneAfterTheOther) {
    // 96 by 48 makes 9216 triangles, a longer job than the default torus and so likelier to
    // overlap with the other cut.
    const MeshArrays torus = Torus(1.0f, 0.35f, 96, 48);
    const MeshArrays enemy = BakedEnemy();
    const auto planeA = CutPlane::Through({0.1f, 0.02f, 0}, {0.3f, 1, 0.2f});
    const auto planeB = CutPlane::Through({0, 1.2f, 0}, {0.2f, 1, -0.1f});
    const auto soloA = CutMesh(MeshView::Of(torus), planeA);
    const auto soloB = CutMesh(MeshView::Of(enemy), planeB);
    engine::ThreadPool pool(2);
    for (int round = 0; round < 4; ++round) {
        // The jobs write to these through references, so WaitIdle has to return before they are
        // read or go out of scope. The two jobs share no output.
        CutResult a, b;
        pool.Submit([&] { a = CutMesh(MeshView::Of(torus), planeA); });
        pool.Submit([&] { b = CutMesh(MeshView::Of(enemy), planeB); });
        pool.WaitIdle();
        EXPECT_TRUE(SameBytes(a.positive, soloA.positive) && SameBytes(a.negative, soloA.negative));
        EXPECT_TRUE(SameBytes(b.positive, soloB.positive) && SameBytes(b.negative, soloB.negative));
    }
}

}  // namespace
