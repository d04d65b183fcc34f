/*
 * Cuts bodies with a hit and checks the plane, the resulting pieces and the push they get. The
 * fixture builds an entity on a kinematic rigidbody, either the generated enemy in a frozen pose
 * or a plain box, and passes it with a hit to an injected SliceProcessor. The pieces are then
 * found among the children of the cut renderer's parent and measured by their world boxes. Results
 * are read straight after Process with no frame in between, so gravity and contacts have not yet
 * altered the velocities.
 */
#include "game/gameplay/character/slicer/slice_processor.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/core_installer.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/hits/pushable.h"
#include "game/gameplay/character/slicer/mesh_slicer.h"
#include "ioc/injector.h"
#include "support/physics_fixture.h"

namespace {

using namespace rumpus::gameplay::character;
using engine::GameObject;
using engine::physics::Rigidbody;
using engine::render::Bounds;

class Slicing : public testing_support::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        rumpus::core::BindEngineServices(injector_);
    }
    // A processor with the services it is injected with in a scene.
    SliceProcessor& Injected(SliceProcessor& processor) {
        injector_.InjectInto(processor);
        return processor;
    }
    // The body is kinematic, so finding the enemy's pieces non-kinematic shows that they do not
    // simply copy its state. The mass given here is what the push is divided by.
    Entity& Body(GameObject& o, float mass) {
        o.AddComponent<Rigidbody>().SetMass(mass);
        o.GetComponent<Rigidbody>()->SetKinematic(true);
        return o.AddComponent<Entity>();
    }
    // The generated enemy mid-kick, standing at `at` and turned about y.
    GameObject& Enemy(glm::vec3 at, float yawDegrees) {
        CopyPackagedContent("Models");
        // The cache is emptied so that the load below reads the content just copied.
        engine::model::Model::ClearCache();
        auto model = engine::model::Model::Load("Models/Enemy_Kicker");
        auto& o = GameObject::Create("Enemy");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        engine::model::BuildModel(o, *model);
        auto& animator = o.AddComponent<engine::anim::Animator>();
        // With no fade, the quarter-second step lands on the kick's own pose. The animator is then
        // disabled so that nothing moves the bones between the test's bake and the processor's;
        // the two must match for the boxes to be comparable.
        animator.Play(engine::anim::Transition::Of(model->FindClip("kick"), 0.0f));
        animator.Step(0.25);
        animator.SetEnabled(false);
        return o;
    }
    // World box of a mesh's vertices drawn with a matrix.
    static Bounds WorldBox(const engine::render::Mesh& mesh, const glm::mat4& toWorld) {
        Bounds b;
        for (auto v : mesh.Vertices()) b.Encapsulate(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
        return b;
    }
    // World box of what a piece shows.
    static Bounds Shown(GameObject& piece) {
        return WorldBox(*piece.GetComponent<engine::render::MeshFilter>()->sharedMesh,
                        piece.GetTransform().LocalToWorld());
    }
    // Gathers direct children that have both a mesh and a Pushable. The mesh alone is not enough:
    // in the crate tests the original look is a child of the same parent and has a mesh too. The
    // order is that of the children, which is why index 0 can be taken as the first piece made.
    static std::vector<GameObject*> Pieces(GameObject& parentOf) {
        std::vector<GameObject*> out;
        for (auto* child : parentOf.GetTransform().Children())
            if (child->GetGameObject().GetComponent<engine::render::MeshFilter>() &&
                child->GetGameObject().GetComponent<Pushable>())
                out.push_back(&child->GetGameObject());
        return out;
    }

    ioc::Injector injector_;
};

// A sloping hit gives a plane that contains the hit's direction: for (s, s, 0) and (-1, 1, 1) /
// sqrt(3) the dot product is (-s + s) / sqrt(3) = 0. Every expected normal has a positive y, which
// is what lets the piece on its positive side be called the upper one.
TEST_F(Slicing, TheCutPlaneFollowsTheHitAndNeverFacesDown) {
    struct Case {
        const char* name;
        glm::vec3 direction;
        glm::vec3 normal;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {"level hit: horizontal cut", {1, 0, 0}, {0, 1, 0}},
        {"level hit the other way", {0, 0, -1}, {0, 1, 0}},
        {"rising hit tilts it", {s, s, 0}, glm::vec3(-1, 1, 1) / std::sqrt(3.0f)},
        {"falling hit tilts it the other way", {s, -s, 0}, glm::vec3(1, 1, -1) / std::sqrt(3.0f)},
        {"straight down: no direction to turn, so up", {0, -1, 0}, {0, 1, 0}},
        {"no direction at all", {0, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HitInfo hit;
        hit.direction = c.direction;
        // A point away from the origin, so that a plane with the right normal but passing through
        // the origin would fail the distance check.
        hit.hitPoint = {3, 1.25f, -2};
        const auto plane = MeshSlicer::PlaneFromHit(hit);
        EXPECT_NEAR(glm::distance(plane.normal, c.normal), 0.0f, 1e-5f);
        EXPECT_NEAR(plane.SignedDistance(hit.hitPoint), 0.0, 1e-5);
    }
}

TEST_F(Slicing, TheEnemysHalvesSitWhereItsBodyWasAndSplitAtTheHitsHeight) {
    // Both an offset and a turn, so that pieces left in the renderer's local space would not line
    // up with the body's box.
    auto& enemy = Enemy({10, 0, 5}, 30.0f);
    auto& entity = Body(enemy, 3.0f);
    auto* skinned = enemy.GetComponentInChildren<engine::render::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    // Baked before the cut, because Process switches the renderer's object off and shrinks it.
    engine::render::Mesh before;
    skinned->BakeMesh(before);
    const Bounds body = WorldBox(before, skinned->GetTransform().LocalToWorld());
    const glm::vec3 scaleBefore = skinned->GetTransform().LocalScale();
    const float cutAt = 1.1f;
    // Makes sure the cut passes well below the top of the body; otherwise there might be no upper
    // half to measure.
    ASSERT_GT(body.max.y, cutAt + 0.2f);

    SliceProcessor processor;
    processor.pushForce = 6.0f;
    HitInfo hit;
    // A level hit gives a horizontal plane, so both halves must end at exactly y = 1.1 and their
    // boxes can be compared by height alone.
    hit.direction = {1, 0, 0};
    hit.hitPoint = {10, cutAt, 5};
    hit.damageType = DamageType::Slice;
    Injected(processor).Process(entity, hit);

    auto* rendererObject = &skinned->GetGameObject();
    EXPECT_FALSE(rendererObject->ActiveSelf()) << "the pieces take the body's place";
    EXPECT_NEAR(glm::distance(skinned->GetTransform().LocalScale(), scaleBefore * 0.66f), 0.0f, 1e-6f);
    // The pieces are siblings of the renderer's object and not its children, so neither its
    // inactive state nor its 0.66 scale reaches them.
    auto pieces = Pieces(rendererObject->GetTransform().Parent()->GetGameObject());
    ASSERT_EQ(pieces.size(), 2u);
    const Bounds upper = Shown(*pieces[0]), lower = Shown(*pieces[1]);
    EXPECT_NEAR(upper.min.y, cutAt, 1e-3f) << "the Left piece is the upper one";
    EXPECT_NEAR(lower.max.y, cutAt, 1e-3f);
    // The two boxes together must equal the box from before the cut, which catches a half that was
    // shifted, scaled or turned.
    Bounds both = upper;
    both.Encapsulate(lower);
    EXPECT_NEAR(glm::distance(both.min, body.min), 0.0f, 1e-3f) << "halves sit where the body was";
    EXPECT_NEAR(glm::distance(both.max, body.max), 0.0f, 1e-3f);

    const glm::vec3 away = -skinned->GetTransform().Forward();
    for (auto* piece : pieces) {
        auto* rb = piece->GetComponent<Rigidbody>();
        EXPECT_FLOAT_EQ(rb->Mass(), 3.0f) << "each piece has the whole mass";
        EXPECT_FALSE(rb->IsKinematic());
        // 6 / 3 = 2 units per second, straight back from the renderer's front whatever the
        // direction of the hit.
        EXPECT_NEAR(glm::distance(rb->Velocity(), away * 2.0f), 0.0f, 1e-3f)
            << "pushForce / mass, away from the front";
        auto* renderer = piece->GetComponent<engine::render::MeshRenderer>();
        const auto& mesh = *piece->GetComponent<engine::render::MeshFilter>()->sharedMesh;
        // One material per submesh, or part of the mesh would have nothing to be drawn with. The
        // cut face is the last submesh, and the first keeps the body's own material.
        ASSERT_EQ(renderer->SharedMaterials().size(), mesh.SubMeshCount());
        EXPECT_EQ(renderer->SharedMaterials().front(), skinned->SharedMaterial());
        EXPECT_FALSE(mesh.Triangles(mesh.SubMeshCount() - 1).empty()) << "a capped inside";
    }
}

// A box body away from the origin spins as it does at the origin: the push lands on the piece.
TEST_F(Slicing, PiecesArePushedAtTheirOwnCentreWhereverTheBodyStands) {
    std::vector<glm::vec3> spins;
    // The same crate and the same hit relative to it, at two places. If the push point were taken
    // in the wrong space, the lever arm would grow with the distance from the origin and the
    // second spin would differ.
    for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(40, 0, -25)}) {
        auto& o = GameObject::Create("Crate");
        o.GetTransform().SetPosition(at);
        auto& look = GameObject::Create("Look", &o.GetTransform());
        look.AddComponent<engine::render::MeshFilter>().sharedMesh = engine::render::MakeBox({1, 2, 1});
        look.AddComponent<engine::render::MeshRenderer>();
        auto& entity = Body(o, 2.0f);
        SliceProcessor processor;
        processor.pushForce = 4.0f;
        HitInfo hit;
        // A tilted hit slightly above the middle gives an uneven cut, so the first piece's centre
        // of mass is off the line of the push and a spin can be measured.
        hit.direction = glm::normalize(glm::vec3(1, 0.6f, 0));
        hit.hitPoint = at + glm::vec3(0, 0.3f, 0);
        Injected(processor).Process(entity, hit);
        auto pieces = Pieces(o);
        ASSERT_EQ(pieces.size(), 2u);
        const auto* rb = pieces[0]->GetComponent<Rigidbody>();
        EXPECT_TRUE(engine::IsFinite(rb->AngularVelocity()));
        spins.push_back(rb->AngularVelocity());
        EXPECT_GT(glm::length(spins.back()), 0.5f) << "pushed off its centre of mass, it spins";
    }
    EXPECT_NEAR(glm::distance(spins[0], spins[1]), 0.0f, 1e-3f);
}

// The box spans y = -1 to 1 and the level plane lies at y = 5, so everything is on one side. The
// result is a single piece with its top still at exactly 1, and the empty side is an ordinary
// outcome that logs no warning.
TEST_F(Slicing, APlaneMissingTheBodyLeavesOneWholePiece) {
    auto& o = GameObject::Create("Crate");
    auto& look = GameObject::Create("Look", &o.GetTransform());
    look.AddComponent<engine::render::MeshFilter>().sharedMesh = engine::render::MakeBox({1, 2, 1});
    look.AddComponent<engine::render::MeshRenderer>();
    auto& entity = Body(o, 1.0f);
    SliceProcessor processor;
    HitInfo hit;
    hit.direction = {0, 0, 1};
    hit.hitPoint = {0, 5, 0};
    Injected(processor).Process(entity, hit);
    auto pieces = Pieces(o);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(Shown(*pieces[0]).max.y, 1.0f);
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 0);
}

}  // namespace
