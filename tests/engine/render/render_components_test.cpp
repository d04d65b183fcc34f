// Render components without GL: cameras, skinning and baking, particles, what a frame gathers.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_error.h"
#include "engine/render/scene_frame.h"
#include "engine/render/screen.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine::render;
using engine::GameObject;

// Gives each test a screen of 720 by 1280, whose centre is (360, 640).
class RenderComponents : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(720, 1280);
    }
};

TEST_F(RenderComponents, CameraProjectsAndUnprojectsScreenPoints) {
    auto& o = GameObject::Create("Camera");
    o.GetTransform().SetPosition({0, 2, -10});
    auto& camera = o.AddComponent<Camera>();
    // The camera looks along +z from z = -10, so this point is 10 ahead and lands in the middle.
    glm::vec3 centre = camera.WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 640, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4) << "z is the distance in front";
    EXPECT_GT(camera.WorldToScreenPoint({0, 3, 0}).y, 640) << "up is up on the screen";

    Ray ray = camera.ScreenPointToRay({100, 1000});
    // Points along the ray share one pixel, so the distance of 7 is arbitrary.
    glm::vec3 back = camera.WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(back.x, 100, 0.01);
    EXPECT_NEAR(back.y, 1000, 0.01);
    glm::vec3 world = camera.ScreenToWorldPoint({100, 1000, 5});
    EXPECT_NEAR(camera.WorldToScreenPoint(world).z, 5, 1e-3);

    camera.rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
    // The view now starts at x = 360 and is 360 wide, so its middle is 360 + 180 = 540.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 2, 0}).x, 540, 1e-3);
}

// Without a tag the lowest depth wins, so -1 beats 5. The tag outranks depth, but a disabled
// camera is passed over even when tagged.
TEST_F(RenderComponents, MainCameraPrefersTheTagThenTheLowestDepth) {
    auto& a = GameObject::Create("A").AddComponent<Camera>();
    auto& b = GameObject::Create("B").AddComponent<Camera>();
    a.depth = 5;
    b.depth = -1;
    EXPECT_EQ(Camera::Main(), &b);
    a.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &b);
}

// Two bones along y; the upper half of a box follows bone 1.
struct Skinned {
    SkinnedMeshRenderer* renderer;
    GameObject* bone1;
};
// Builds a body with the bone chain Root and Upper below it. Each vertex follows one bone with
// full weight: Upper when its y is above 0, Root otherwise. The bones are descendants of the
// renderer's object, so moving or scaling that object carries them along.
Skinned MakeSkinned() {
    auto mesh = MakeBox({1, 2, 1});
    std::vector<BoneWeight> weights;
    for (auto p : mesh->Vertices()) weights.push_back({{p.y > 0 ? 1 : 0, 0, 0, 0}, {1, 0, 0, 0}});
    mesh->SetBoneWeights(weights);
    // Each bind pose undoes its bone's rest position: Upper rests at y = 1, so its matrix moves by
    // -1 and the two cancel out at rest. The order must match renderer.bones and the indices in
    // the weights.
    mesh->SetBindPoses({glm::mat4(1), glm::translate(glm::mat4(1), glm::vec3(0, -1, 0))});
    auto& body = GameObject::Create("Body");
    auto& root = GameObject::Create("Root", &body.GetTransform());
    auto& upper = GameObject::Create("Upper", &root.GetTransform());
    upper.GetTransform().SetLocalPosition({0, 1, 0});
    auto& renderer = body.AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh;
    renderer.bones = {&root.GetTransform(), &upper.GetTransform()};
    renderer.SetSharedMaterial(Material::Lit(glm::vec4(1)));
    return {&renderer, &upper};
}

// BakeMesh gives vertices in the renderer's local space. Moving Upper from x = 0 to x = 2 shifts
// the upper half by 2, so a vertex at x = 0.5 bakes to 2.5. The renderer's transform then draws it
// at 10 + 0.66 * 2.5 = 11.65, which is also where its skin matrix puts it.
TEST_F(RenderComponents, BakedPoseFollowsTheBonesInTheRenderersSpace) {
    auto s = MakeSkinned();
    s.bone1->GetTransform().SetLocalPosition({2, 1, 0});  // the upper half slides right
    s.renderer->GetTransform().SetPosition({10, 0, 0});
    s.renderer->GetTransform().SetLocalScale({0.66f, 0.66f, 0.66f});
    Mesh baked;
    s.renderer->BakeMesh(baked);
    ASSERT_EQ(baked.VertexCount(), s.renderer->sharedMesh->VertexCount());
    EXPECT_TRUE(baked.BoneWeights().empty());
    for (size_t i = 0; i < baked.VertexCount(); ++i) {
        glm::vec3 rest = s.renderer->sharedMesh->Vertices()[i];
        glm::vec3 expected = rest + (rest.y > 0 ? glm::vec3(2, 0, 0) : glm::vec3(0));
        // Drawn with the renderer's transform, the baked mesh lands where the skinned one is.
        glm::vec3 drawn = s.renderer->GetTransform().TransformPoint(baked.Vertices()[i]);
        glm::vec3 skinnedWorld =
            glm::vec3(s.renderer->SkinMatrices()[rest.y > 0 ? 1 : 0] * glm::vec4(rest, 1));
        EXPECT_NEAR(glm::distance(drawn, skinnedWorld), 0, 1e-4);
        EXPECT_NEAR(glm::distance(baked.Vertices()[i], expected), 0, 1e-4) << "scale and position removed";
    }
}

TEST_F(RenderComponents, AnExtraMaterialIsAPassOverEverySubmesh) {
    // A body of several colours under an effect: the effect must cover all of it, not its last part.
    auto mesh = MakeBox();
    // Repeats the first six indices, two triangles, as submesh 1.
    mesh->SetTriangles(std::vector<uint32_t>(mesh->Triangles(0).begin(), mesh->Triangles(0).begin() + 6), 1);
    auto& o = GameObject::Create("Enemy");
    o.AddComponent<MeshFilter>().sharedMesh = mesh;
    auto& renderer = o.AddComponent<MeshRenderer>();
    auto effect = Material::Unlit(glm::vec4(1), BlendMode::Transparent);
    renderer.SetSharedMaterials({Material::Lit(glm::vec4(1)), Material::Lit(glm::vec4(0.5f)), effect});
    RenderFrame frame;
    BuildSceneFrame(frame);
    std::vector<uint32_t> effectSubmeshes;
    for (const auto& item : frame.items)
        if (item.material == effect.get()) effectSubmeshes.push_back(item.submesh);
    EXPECT_EQ(effectSubmeshes, (std::vector<uint32_t>{0, 1}));
    // One item for each of the two lit materials, plus the effect on both submeshes: 2 + 2 = 4.
    EXPECT_EQ(frame.items.size(), 4u);
}

TEST_F(RenderComponents, SubmitGivesOneItemPerMaterialAndExtraMaterialsRepeatTheLastSubmesh) {
    auto& o = GameObject::Create("Crate");
    o.AddComponent<MeshFilter>().sharedMesh = MakeBox();
    auto& renderer = o.AddComponent<MeshRenderer>();
    auto body = Material::Lit(glm::vec4(1));
    auto dissolve = Material::Unlit(glm::vec4(1), BlendMode::Transparent);
    // The box has one submesh, so the second material draws submesh 0 again.
    renderer.SetSharedMaterials({body, dissolve});
    MaterialPropertyBlock block;
    block.SetFloat(shader_props::Dissolve, 0.5f);
    renderer.SetPropertyBlock(block);
    RenderFrame frame;
    BuildSceneFrame(frame);
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_EQ(frame.items[1].submesh, 0u);
    EXPECT_EQ(frame.items[1].material, dissolve.get());
    ASSERT_NE(frame.items[0].block, nullptr);
    EXPECT_FLOAT_EQ(frame.items[0].block->GetFloat(shader_props::Dissolve), 0.5f);

    auto own = renderer.GetMaterial();
    EXPECT_NE(own, body) << "the renderer's own copy";
    own->SetColor(glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(body->GetColor(), glm::vec4(1)) << "the shared material is untouched";
    EXPECT_EQ(renderer.GetMaterial(), own) << "made once";

    o.SetActive(false);
    // BuildSceneFrame adds to what the frame holds, so the old items must go first.
    frame.Clear();
    BuildSceneFrame(frame);
    EXPECT_TRUE(frame.items.empty());
}

TEST_F(RenderComponents, RendererThatCannotDrawIsReportedOnceAndOthersStillDraw) {
    auto s = MakeSkinned();
    s.renderer->bones.resize(80, s.renderer->bones[0]);  // more bones than a draw can take
    auto& fine = GameObject::Create("Fine");
    fine.AddComponent<MeshFilter>().sharedMesh = MakeBox();
    fine.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Lit(glm::vec4(1)));
    RenderFrame frame;
    BuildSceneFrame(frame);
    BuildSceneFrame(frame);
    EXPECT_EQ(frame.items.size(), 2u) << "the fine box, twice";
    // Both builds met the same bad renderer, yet it is logged once.
    EXPECT_EQ(log_->Count("bones"), 1);
}

TEST_F(RenderComponents, ParticlesBurstAgeFallAndDie) {
    auto& o = GameObject::Create("Fx");
    auto& fx = o.AddComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.bursts = {{0.0f, 20}, {0.5f, 5}};
    fx.startLifetime = 1.0f;
    fx.startSpeed = 0.0f;
    fx.gravityModifier = 1.0f;
    fx.duration = 2.0f;
    fx.endSize = 2.0f;
    fx.Play();
    fx.Simulate(0.01f);
    EXPECT_EQ(fx.ParticleCount(), 20u);
    // The clock is now at 0.51, past the second burst at 0.5, so 20 + 5 = 25 are alive.
    fx.Simulate(0.5f);
    EXPECT_EQ(fx.ParticleCount(), 25u);
    RenderFrame frame;
    fx.Submit(frame);
    ASSERT_EQ(frame.particles.size(), 1u);
    // With gravity near 9.8, the fall is about 0.5 * 9.8 * 0.5 * 0.5 = 1.2.
    EXPECT_LT(frame.particles[0].quads[0].position.y, -1.0f) << "half a second of gravity";
    EXPECT_GT(frame.particles[0].quads[0].size, fx.startSize * 1.4f) << "grows over its life";
    // The clock reaches 1.11: the first 20 are past their 1 s lifetime, while the 5 from the
    // second burst are about 0.6 s old.
    fx.Simulate(0.6f);
    EXPECT_EQ(fx.ParticleCount(), 5u) << "the first burst has lived out its second";
    fx.Simulate(2.0f);
    EXPECT_FALSE(fx.IsAlive());

    fx.stopAction = ParticleStopAction::Destroy;
    fx.Play();
    // Emitting more than there is room for fills the system up to maxParticles and drops the rest.
    fx.Emit(1000);
    EXPECT_EQ(fx.ParticleCount(), static_cast<size_t>(fx.maxParticles));
    // Now the engine's frames drive the system instead of Simulate. The object is destroyed on the
    // way, so it is looked up by name and fx must not be used afterwards.
    Frames(150);
    EXPECT_EQ(GameObject::Find("Fx"), nullptr) << "destroyed once played out";
}

TEST_F(RenderComponents, DebugLinesLastTheirDuration) {
    // The stored lines are static state, so leftovers must go before the counts below.
    DebugDraw::Clear();
    DebugDraw::Line({0, 0, 0}, {1, 0, 0});
    DebugDraw::WireBox(Bounds::FromCenterSize({0, 0, 0}, {1, 1, 1}), glm::vec4(1), 1.0);
    RenderFrame frame;
    DebugDraw::Submit(frame, engine::Time::UnscaledTime());
    // A box has 12 edges; the single line makes 13, each with two end points.
    EXPECT_EQ(frame.lines.size(), 2u * 13);
    Frames(30);
    frame.Clear();
    DebugDraw::Submit(frame, engine::Time::UnscaledTime());
    EXPECT_EQ(frame.lines.size(), 2u * 12) << "the one-frame line is gone, the box stays a second";
    // That makes 70 frames, longer than the box's one second; the first 30 were shorter.
    Frames(40);
    frame.Clear();
    DebugDraw::Submit(frame, engine::Time::UnscaledTime());
    EXPECT_TRUE(frame.lines.empty());
}

TEST_F(RenderComponents, MeshValidationNamesTheProblem) {
    Mesh mesh("Bad");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetNormals({{0, 0, 1}});
    // One normal for three vertices is a mismatch; having none at all is allowed, as the later
    // Validate shows.
    EXPECT_THROW(mesh.Validate(), RenderError);
    // Refused at the call itself, without Validate: two indices do not make a triangle.
    EXPECT_THROW(mesh.SetTriangles({0, 1}), RenderError);
    mesh.SetNormals({});
    mesh.SetTriangles({0, 1, 2});
    EXPECT_NO_THROW(mesh.Validate());
    // The edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1).
    mesh.RecalculateNormals();
    EXPECT_NEAR(mesh.Normals()[0].z, 1.0f, 1e-6) << "counter-clockwise faces +z";
}

}  // namespace
