// The freeze and fracture deaths and the views they drive: FracturePushable, PieceView.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/time.h"
#include "engine/fx/fracture_geometry.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/gameplay/character/death/fracture_processor.h"
#include "game/gameplay/character/death/fracture_pushable.h"
#include "game/gameplay/character/death/freeze_processor.h"
#include "game/gameplay/character/death/piece_view.h"
#include "game/gameplay/character/hits/entity.h"
#include "ioc/injector.h"
#include "support/physics_fixture.h"

namespace {

using namespace rumpus::gameplay::character;
using engine::GameObject;
using engine::fx::FractureGeometry;
using engine::physics::Rigidbody;
using engine::render::Material;
using engine::render::MeshRenderer;

// Adds up the signed volumes of the tetrahedra between the origin and each triangle, dot(a,
// cross(b, c)) / 6. On a closed, evenly wound mesh the parts outside it cancel, so the sum is its
// volume wherever it stands. On an open mesh the sum depends on the position and means nothing.
// The vertices are widened to double because large terms cancel and the result is compared to one
// part in ten thousand.
double Volume(const engine::render::Mesh& m) {
    double v = 0.0;
    // A mesh without triangles gives 0, and writing the bound as t + 2 < size, not size - 2, keeps
    // an empty index list from wrapping the unsigned count.
    for (const auto& s : m.SubMeshes())
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            glm::dvec3 a = m.Vertices()[s[t]], b = m.Vertices()[s[t + 1]], c = m.Vertices()[s[t + 2]];
            v += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
    return v;
}

// Steps the engine in real time and makes crates whose pieces exist before the test breaks them.
// Freezing builds on it with a skinned body.
class Shatter : public testing_support::PhysicsTest {
  protected:
    // The time scale is a static setting that outlives a test, so one that slowed the game to 0.1
    // would slow the tests after it.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0);
        PhysicsTest::TearDown();
    }
    // Counts in unscaled time, so a wait covers the same real seconds at a time scale of 0.1 as at
    // 1. Whole frames are run, so it can end up to a frame late. The 1e-9 keeps rounding in the
    // summed frame times from adding one frame too many.
    void RunFor(double realSeconds) {
        const double end = engine::Time::UnscaledTime() + realSeconds;
        while (engine::Time::UnscaledTime() < end - 1e-9) Frames(1);
    }
    // A crate broken into pre-built pieces, standing at `at`.
    GameObject& Crate(glm::vec3 at, int pieces = 6) {
        auto& o = GameObject::Create("Crate");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::render::MeshFilter>().sharedMesh = engine::render::MakeBox({1, 1, 1});
        o.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Lit(glm::vec4(1)));
        auto& g = o.AddComponent<FractureGeometry>();
        // Set before Prepare, so that the pieces are ready when Crate returns and a test can call
        // Fracture on the next line.
        g.settings.async = false;
        // The first number is the piece count. The other two are the same for every crate, so
        // crates with equal counts break alike, and their pieces can be compared by index.
        g.settings.recipe = {pieces, 2, 5};
        g.Prepare();
        return o;
    }
};

// Breaks a crate at the origin and one far away with the same push and compares the spins piece by
// piece. A push measured from the world's origin instead of the pieces' own would spin the far
// crate differently. The third case reports another crate's fracture and expects no push at all.
TEST_F(Shatter, FracturePushableThrowsOnlyItsOwnPiecesTheSameWayWhereverTheyStand) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool ownReport;
    };
    const Case cases[] = {
        {"its own object, at the origin", {0, 0, 0}, true},
        {"its own object, far away", {60, 0, -45}, true},
        {"another object's report", {0, 0, 0}, false},
    };
    std::vector<std::vector<glm::vec3>> spins;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& crate = Crate(c.at);
        auto& push = crate.AddComponent<FracturePushable>();
        push.Init({1, 0, 0}, 3.0f);
        auto& other = Crate(c.at + glm::vec3(0, 0, 5));
        // The neighbour's own pushable has no direction and no force, so in the third case any
        // speed on its pieces could come only from `push`.
        other.AddComponent<FracturePushable>().Init({0, 0, 0}, 0.0f);
        GameObject* root = (c.ownReport ? crate : other).GetComponent<FractureGeometry>()->Fracture();
        ASSERT_NE(root, nullptr);
        if (!c.ownReport) push.OnFractured(other, *root);  // told about someone else
        spins.emplace_back();
        for (auto* piece : root->GetTransform().Children()) {
            auto* rb = piece->GetGameObject().GetComponent<Rigidbody>();
            ASSERT_TRUE(engine::IsFinite(rb->Velocity()));
            // Another object's pieces must be exactly still. The continue also leaves this case's
            // spin list empty, which is why the end of the test compares just the first two.
            if (!c.ownReport) {
                EXPECT_EQ(rb->Velocity(), glm::vec3(0.0f));
                continue;
            }
            // The local position is the offset from the pieces' root, so the outward direction
            // does not depend on where the crate stands. For a piece at (0, 1, 0) the expected
            // side is (1, 1, 0); for one at (-1, 0, 0) the sum is zero and so is the dot product,
            // which the small negative tolerance lets through.
            const glm::vec3 out = glm::normalize(piece->LocalPosition());
            // Out and along the hit (a piece right behind the middle, where the two cancel, stays).
            EXPECT_GE(glm::dot(rb->Velocity(), out + glm::vec3(1, 0, 0)), -1e-5f);
            spins.back().push_back(rb->AngularVelocity());
        }
    }
    // Both lists are read with one index below, so a difference in length has to end the test
    // here.
    ASSERT_EQ(spins[0].size(), spins[1].size());
    for (size_t i = 0; i < spins[0].size(); ++i)
        EXPECT_NEAR(glm::distance(spins[0][i], spins[1][i]), 0.0f, 1e-3f) << "piece " << i;
}

// The offset from the middle and the hit direction are both zero here, so their sum has no
// direction, and normalizing it without a check would give NaN.
TEST_F(Shatter, APieceAtTheMiddleWithNoHitDirectionIsPushedWithoutNaN) {
    auto& crate = Crate({0, 0, 0}, 1);  // one piece: exactly at the pieces' origin
    crate.AddComponent<FracturePushable>().Init({0, 0, 0}, 2.0f);
    GameObject* root = crate.GetComponent<FractureGeometry>()->Fracture();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetTransform().ChildCount(), 1u);
    auto* rb = root->GetTransform().GetChild(0)->GetGameObject().GetComponent<Rigidbody>();
    EXPECT_TRUE(engine::IsFinite(rb->Velocity()));
    EXPECT_TRUE(engine::IsFinite(rb->AngularVelocity()));
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 0) << "no non-finite push reached the physics world";
}

// Three materials on a piece mean an effect lies over the body's own, and the first is dropped;
// two are left as they are. The lists hold shared pointers, so the comparison asks for the same
// material instances in the same order.
TEST_F(Shatter, PieceViewDropsTheBodysOwnMaterialOnlyUnderAnEffect) {
    auto body = Material::Lit(glm::vec4(1), "Body");
    auto frost = Material::Lit(glm::vec4(0.6f, 0.8f, 1, 1), "Frost");
    auto inside = Material::Lit(glm::vec4(1, 0, 0, 1), "Inside");
    using List = std::vector<std::shared_ptr<Material>>;
    struct Case {
        const char* name;
        List materials, shown;
    };
    const Case cases[] = {
        {"a prop's piece: its material and the inside", {body, inside}, {body, inside}},
        {"a frozen body's piece: body, frost, inside", {body, frost, inside}, {frost, inside}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& piece = GameObject::Create("Piece");
        auto& renderer = piece.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterials(c.materials);
        piece.AddComponent<PieceView>();
        // Gives the view a frame to change the renderer's list before it is read.
        Frames(1);
        EXPECT_EQ(renderer.SharedMaterials(), c.shown);
    }
}

// The door starts without a FracturePushable: the processor has to add it, hand it the hit's
// force, break the object and hide it.
TEST_F(Shatter, FractureProcessorBreaksThePrebuiltPiecesAwayFromTheHit) {
    auto& door = Crate({2, 0, 0});
    auto& entity = door.AddComponent<Entity>();
    FractureProcessor processor;
    HitInfo hit;
    hit.direction = {0, 0, 1};
    hit.pushForce = 4.0f;
    processor.Process(entity, hit);
    EXPECT_FALSE(door.ActiveSelf());
    ASSERT_NE(door.GetComponent<FracturePushable>(), nullptr);
    EXPECT_FLOAT_EQ(door.GetComponent<FracturePushable>()->pushForce, 4.0f);
    // The processor does not hand back the pieces' root, so it is looked up by name: the object's
    // own name followed by " (pieces)".
    auto* root = GameObject::Find("Crate (pieces)");
    ASSERT_NE(root, nullptr);
    // A plain sum, since just its sign matters. The outward parts of the speeds point different
    // ways and largely cancel, which leaves the push along the hit's +Z.
    glm::vec3 mean{0.0f};
    for (auto* piece : root->GetTransform().Children())
        mean += piece->GetGameObject().GetComponent<Rigidbody>()->Velocity();
    EXPECT_GT(mean.z, 0.0f);
}

// Adds a posed enemy and a processor wired through an injector of the test's own. Both helpers can
// be called again within one test.
class Freezing : public Shatter {
  protected:
    // The generated enemy mid-kick, with the frost material in the effect settings.
    Entity& Enemy() {
        CopyPackagedContent("Models");
        // Dropped before Load, so that the model is read from the content just copied and not kept
        // from an earlier call.
        engine::model::Model::ClearCache();
        WriteJson("Materials/Frost.json", {{"shader", "Lit"}, {"color", {0.7, 0.9, 1.0, 0.8}}});
        auto model = engine::model::Model::Load("Models/Enemy_Kicker");
        auto& o = GameObject::Create("Enemy");
        o.GetTransform().SetPosition({3, 0, 1});
        engine::model::BuildModel(o, *model);
        auto& animator = o.AddComponent<engine::anim::Animator>();
        animator.Play(engine::anim::Transition::Of(model->FindClip("kick"), 0.0f));
        animator.Step(0.25);
        // The animator stays at 0.25 s into the kick. Were it to run on, the body would shatter in
        // another pose than the one the test baked beforehand.
        animator.SetEnabled(false);
        return o.AddComponent<Entity>();
    }
    FreezeProcessor& Processor() {
        auto& o = GameObject::Create("Effects");
        auto& p = o.AddComponent<FreezeProcessor>();
        auto settings = std::make_shared<ProcessorSettings>();
        settings->Data = ProcessorSettingsData{"Materials/Frost", "", "", "", ""};
        // The injector lives as long as the test, and a test may call this twice, so the previous
        // settings must go before new ones are bound.
        injector_.Unbind<ProcessorSettings>();
        injector_.Bind<ProcessorSettings>().ToValue(settings);
        injector_.InjectInto(p);
        return p;
    }
    // Reads how far the frost has come and checks that both shader properties agree. Their
    // fallbacks differ, -1 and -2, so a block in which neither was set fails the check instead of
    // passing as equal.
    static float Frost(engine::render::Renderer& r) {
        engine::render::MaterialPropertyBlock block;
        r.GetPropertyBlock(block);
        EXPECT_EQ(block.GetFloat(engine::render::PropertyToId("_Alpha"), -1.0f),
                  block.GetFloat(engine::render::PropertyToId("_Dissolve_Step"), -2.0f));
        return block.GetFloat(engine::render::PropertyToId("_Alpha"), -1.0f);
    }

    ioc::Injector injector_;
};

TEST_F(Freezing, IceCreepsInRealTimeThenTheBodyShattersIntoShardsThatFillIt) {
    for (double timeScale : {1.0, 0.1}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        auto& entity = Enemy();
        auto& processor = Processor();
        auto* skinned = entity.GetGameObject().GetComponentInChildren<engine::render::SkinnedMeshRenderer>();
        engine::render::Mesh pose;
        // Baked before the processor runs, as the reference volume for the shards; the skinned
        // object is switched off later.
        skinned->BakeMesh(pose);
        const size_t ownMaterials = skinned->SharedMaterials().size();
        HitInfo hit;
        hit.direction = {1, 0, 0};
        hit.pushForce = 5.0f;
        processor.Process(entity, hit);
        ASSERT_EQ(skinned->SharedMaterials().size(), ownMaterials + 1);
        EXPECT_EQ(skinned->SharedMaterials().back()->Name(), "Materials/Frost");

        RunFor(0.6);
        EXPECT_NEAR(Frost(*skinned), 0.5f, 0.05f) << "half frozen at 0.6 s of real time";
        EXPECT_EQ(processor.GetTransform().ChildCount(), 0u);
        // Brings the total to 1.22 s: half frozen at 0.6 s means done at 1.2 s, and the rest is a
        // margin of about a frame.
        RunFor(0.62);
        EXPECT_FALSE(skinned->GetGameObject().ActiveSelf());
        ASSERT_EQ(processor.GetTransform().ChildCount(), 1u) << "the shards' root, under the processor";
        auto& root = *processor.GetTransform().GetChild(0);
        EXPECT_EQ(root.ChildCount(), size_t(FreezeProcessor::kPieces));
        double shards = 0.0;
        for (auto* piece : root.Children()) {
            const auto& mesh = *piece->GetGameObject().GetComponent<engine::render::MeshFilter>()->sharedMesh;
            shards += Volume(mesh);
            EXPECT_EQ(piece->GetGameObject().GetComponent<MeshRenderer>()->SharedMaterials().back()->Name(),
                      "Materials/Frost")
                << "frozen inside too";
        }
        // Shards that overlapped, left gaps or had open cuts would change the sum, so agreement to
        // 0.01 percent shows that they fill the body.
        EXPECT_NEAR(shards, Volume(pose), 1e-4 * Volume(pose));
        // The next time scale starts with a new enemy and processor; the frame lets the
        // destruction take effect first.
        GameObject::Destroy(entity.GetGameObject());
        GameObject::Destroy(processor.GetGameObject());
        Frames(1);
    }
}

// The body goes at 0.5 s, before the freeze ends, and the wait then runs to 2 s, well past the
// moment it would have shattered.
TEST_F(Freezing, ABodyDestroyedWhileFreezingStopsQuietly) {
    auto& entity = Enemy();
    auto& processor = Processor();
    processor.Process(entity, HitInfo{});
    RunFor(0.5);
    GameObject::Destroy(entity.GetGameObject());
    RunFor(1.5);
    EXPECT_EQ(processor.GetTransform().ChildCount(), 0u) << "nothing shatters";
    // Anything logged above Info fails the test, except messages about something not injected.
    // ADD_FAILURE goes on after a failure, so each such message is reported.
    for (const auto& e : log_->Entries())
        if (e.level != engine::LogLevel::Info && e.message.find("not injected") == std::string::npos)
            ADD_FAILURE() << e.message;
}

}  // namespace
