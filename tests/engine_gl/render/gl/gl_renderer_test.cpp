// Draws small scenes on an offscreen GL context and probes pixels where things must be.
#include "engine/render/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/gl_window.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_error.h"
#include "engine/render/texture.h"
#include "support/scratch_dir.h"

namespace {

using namespace engine::render;

std::filesystem::path OutputDir() { return testing_support::ScratchDir("gl"); }

// The item keeps plain pointers to the mesh, material and block and owns none of them. Callers
// must keep all three alive until the frame has been rendered.
DrawItem Item(const Mesh& mesh, const Material& material, glm::vec3 position = glm::vec3(0),
              const PropertySet* block = nullptr) {
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.block = block;
    item.model = glm::translate(glm::mat4(1), position);
    return item;
}

class GlRendererTest : public ::testing::Test {
  protected:
    static constexpr int Size = 128;
    void SetUp() override {
        window_ = std::make_unique<GlWindow>(WindowOptions{"test", Size, Size, false, false, true});
        renderer_ = std::make_unique<GlRenderer>();
        CameraView camera;
        // The camera stands above and in front of the scene and looks slightly down at a point
        // half a unit over the floor. That point lands in the middle of the picture, so the pixel
        // probes below depend on this placement.
        camera.position = {0, 3, 6};
        camera.view = glm::lookAt(camera.position, glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0));
        camera.projection =
            glm::perspective(glm::radians(camera.fieldOfView), 1.0f, camera.nearClip, camera.farClip);
        // Pure blue marks pixels where nothing was drawn, and several tests compare against it.
        camera.clearColor = glm::vec4(0, 0, 1, 1);
        frame_.cameras.push_back(camera);
        // The light is optional and has to be given a value before its fields can be set.
        frame_.light = DirectionalLight{};
        frame_.light->direction = {0.2f, -1.0f, -0.3f};
    }
    // Renders whatever the frame holds at the moment. The frame is kept between calls, so a test
    // that draws twice must clear its items first.
    Image Draw(const char* name) {
        renderer_->Render(frame_, {Size, Size});
        Image image = *renderer_->ReadPixels();
        SavePng(image, OutputDir() / (std::string(name) + ".png"));
        return image;
    }

    // Members are destroyed in reverse order, so the renderer goes before the window whose GL
    // context it uses. Keep the window declared first.
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    RenderFrame frame_;
};

TEST_F(GlRendererTest, LitBoxOnFloorShowsFloorBoxAndBackground) {
    auto floor = MakePlane(20.0f);
    auto box = MakeBox();
    auto floorMaterial = Material::Lit({0.2f, 0.8f, 0.2f, 1});
    auto boxMaterial = Material::Lit({0.9f, 0.1f, 0.1f, 1});
    frame_.items.push_back(Item(*floor, *floorMaterial));
    frame_.items.push_back(Item(*box, *boxMaterial, {0, 0.5f, 0}));

    Image image = Draw("lit_box");
    // Row 68, just below the middle, falls on the side of the box that faces the camera.
    auto centre = image.At(Size / 2, Size / 2 + 4);
    EXPECT_GT(centre.r, 120) << "the red box is in the middle";
    EXPECT_LT(centre.g, 60);
    auto bottom = image.At(Size / 2, Size - 4);
    EXPECT_GT(bottom.g, 100) << "the green floor fills the bottom";
    EXPECT_LT(bottom.r, 100);
    auto top = image.At(Size / 2, 2);
    EXPECT_EQ(top, glm::u8vec4(0, 0, 255, 255)) << "the clear colour shows above the horizon";
}

TEST_F(GlRendererTest, LightingDarkensFacesTurnedAwayAndShadowsFallOnTheFloor) {
    auto floor = MakePlane(20.0f);
    auto box = MakeBox({1, 2, 1});
    auto white = Material::Lit({1, 1, 1, 1});
    // The vector is the way the light travels, so shadows fall towards positive x. With no z part,
    // the light only grazes the face turned to the camera.
    frame_.light->direction = {1.0f, -1.0f, 0.0f};  // from the left, down to the right
    frame_.light->intensity = 0.6f;
    frame_.items.push_back(Item(*floor, *white));
    // The box is 2 high, so raising it by 1 makes it stand on the floor.
    frame_.items.push_back(Item(*box, *white, {0, 1.0f, 0}));

    Image lit = Draw("shadow");
    // The floor right of the box lies in its shadow; the floor left of it does not.
    int y = Size / 2 + 6;
    // Both probes are 20 pixels from the middle on the same row, so the view of the floor is
    // mirrored and only the shadow makes them differ.
    int shadowed = lit.At(Size / 2 + 20, y).r, open = lit.At(Size / 2 - 20, y).r;
    EXPECT_LT(shadowed + 40, open);
    // The box's front face is edge-on to the light: ambient only, darker than the open floor.
    EXPECT_LT(lit.At(Size / 2, Size / 2 - 4).r + 40, open);
}

TEST_F(GlRendererTest, PropertyBlockOverridesTheSharedMaterialColour) {
    auto box = MakeBox({3, 3, 3});
    auto material = Material::Unlit({1, 0, 0, 1});
    MaterialPropertyBlock block;
    block.SetColor(shader_props::Color, {0, 1, 0, 1});
    frame_.items.push_back(Item(*box, *material, {}, &block));
    Image image = Draw("block");
    // Unlit colours come through exactly, so this compares for equality: the block's green must
    // fully replace the material's red.
    EXPECT_EQ(image.At(Size / 2, Size / 2), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(GlRendererTest, TransparentItemBlendsOverOpaque) {
    auto box = MakeBox({3, 3, 3});
    auto quad = MakeQuad(4.0f);
    auto red = Material::Unlit({1, 0, 0, 1});
    auto glass = Material::Unlit({1, 1, 1, 0.5f}, BlendMode::Transparent);
    frame_.items.push_back(Item(*quad, *glass, {0, 0.5f, 3.0f}));  // submitted first, drawn after the box
    frame_.items.push_back(Item(*box, *red));
    Image image = Draw("transparent");
    auto c = image.At(Size / 2, Size / 2);
    // Half white over red gives 0.5 x 255 + 0.5 x 255 = 255 in red and 0.5 x 255, about 128, in
    // green. Without blending, green would be 0 or 255.
    EXPECT_NEAR(c.r, 255, 2);
    EXPECT_NEAR(c.g, 128, 3);
}

TEST_F(GlRendererTest, MeshWithOutOfRangeIndexIsRejected) {
    auto mesh = std::make_shared<Mesh>("broken");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 7 points past the end. Building the mesh is
    // accepted; the error is expected when it is rendered.
    mesh->SetTriangles({0, 1, 7});
    auto material = Material::Unlit({1, 1, 1, 1});
    frame_.items.push_back(Item(*mesh, *material));
    EXPECT_THROW(renderer_->Render(frame_, {Size, Size}), RenderError);
}

TEST_F(GlRendererTest, SkinnedDrawMatchesTheSameMeshMovedByItsBone) {
    auto box = MakeBox();
    // Every vertex follows bone 1 with full weight. Bone 0 is the identity, so picking the wrong
    // bone would leave the box at the origin and the pictures would differ.
    std::vector<BoneWeight> weights(box->VertexCount(), BoneWeight{{1, 0, 0, 0}, {1, 0, 0, 0}});
    box->SetBoneWeights(weights);
    auto material = Material::Lit({0.9f, 0.9f, 0.2f, 1});
    const std::vector<glm::mat4> bones{glm::mat4(1), glm::translate(glm::mat4(1), glm::vec3(1.5f, 0.5f, 0))};
    DrawItem skinned = Item(*box, *material);
    skinned.bones = bones;
    frame_.items.push_back(skinned);
    Image a = Draw("skinned");
    frame_.items.clear();
    // The same mesh, weights included, but with no bones on the item: now the model matrix does
    // the moving.
    frame_.items.push_back(Item(*box, *material, {1.5f, 0.5f, 0}));
    Image b = Draw("unskinned");
    int different = 0;
    // Compares the two pictures value by value. Differences of up to 2 are ignored as rounding,
    // and fewer than 20 larger ones are accepted, for instance along edges.
    for (size_t i = 0; i < a.pixels.size(); ++i) different += std::abs(a.pixels[i] - b.pixels[i]) > 2;
    EXPECT_LT(different, 20);
    // Makes sure the box was drawn where expected, since two empty pictures would also match.
    EXPECT_NE(a.At(Size / 2 + 20, Size / 2 + 6), glm::u8vec4(0, 0, 255, 255))
        << "the box moved right on screen";
}

TEST_F(GlRendererTest, OutlineParticlesAndLinesDrawOverTheScene) {
    auto box = MakeBox({2, 2, 2});
    auto black = Material::Unlit({0, 0, 0, 1});
    frame_.items.push_back(Item(*box, *black, {0, 0.5f, 0}));
    OutlineItem outline;
    outline.mesh = box.get();
    outline.model = glm::translate(glm::mat4(1), glm::vec3(0, 0.5f, 0));
    outline.color = {1, 1, 0, 1};
    outline.width = 0.15f;
    frame_.outlines.push_back(outline);
    std::vector<ParticleQuad> dots{{{0, 3.2f, 0}, 1.0f, {1, 0.2f, 0.2f, 1}, 0}};
    frame_.particles.push_back({nullptr, dots, 1});
    // Lines are given as pairs of end points: these two entries make one green segment from x -3
    // to 3.
    frame_.lines.push_back({{-3, 0.5f, 1}, {0, 1, 0, 1}});
    frame_.lines.push_back({{3, 0.5f, 1}, {0, 1, 0, 1}});
    Image image = Draw("outline");
    // Scan from the middle of the box to the right: black body, then the yellow rim, then blue.
    int y = Size / 2 + 8;
    bool body = false, rim = false;
    for (int x = Size / 2; x < Size; ++x) {
        auto p = image.At(x, y);
        if (p == glm::u8vec4(0, 0, 0, 255)) body = true;
        // Yellow counts only once black has been crossed, so the rim must lie outside the body.
        if (body && p.r > 200 && p.g > 200 && p.b < 60) rim = true;
    }
    EXPECT_TRUE(body && rim);
    int reddish = 0, green = 0;
    for (int yy = 0; yy < Size; ++yy)
        for (int x = 0; x < Size; ++x) {
            auto p = image.At(x, yy);
            // Blue is left out of this test because the dot is added to a background whose blue is
            // already full.
            reddish += p.r > 150 && p.g < 120;  // added onto the blue background
            green += p.g > 200 && p.r < 60 && p.b < 60;
        }
    EXPECT_GT(reddish, 5) << "the additive dot";
    EXPECT_GT(green, 20) << "the debug line";
}

TEST_F(GlRendererTest, InstancedRunsLookLikeSeparateDraws) {
    auto floor = MakePlane(20.0f);
    auto box = MakeBox({0.8f, 0.8f, 0.8f});
    auto material = Material::Lit({0.8f, 0.3f, 0.6f, 1});
    auto floorMaterial = Material::Lit({0.7f, 0.7f, 0.7f, 1});
    MaterialPropertyBlock same;  // a block (even one that changes nothing) keeps an item out of instancing
    same.SetColor(shader_props::Color, {0.8f, 0.3f, 0.6f, 1});
    // Builds the same floor and five boxes each time, so the block is the only difference between
    // the two draws.
    auto scene = [&](const PropertySet* block) {
        frame_.items.clear();
        frame_.items.push_back(Item(*floor, *floorMaterial));
        for (int i = 0; i < 5; ++i)
            frame_.items.push_back(Item(*box, *material, {i - 2.0f, 0.4f, i * 0.5f}, block));
    };
    scene(nullptr);
    Image instanced = Draw("instanced");
    // Saved before the second draw, because the statistics are read again after it for the
    // comparison.
    uint64_t instancedCalls = renderer_->Stats().drawCalls;
    scene(&same);
    Image separate = Draw("separate");
    // The five boxes share a mesh and a material, so without a block they can be drawn together in
    // fewer calls.
    EXPECT_LT(instancedCalls, renderer_->Stats().drawCalls);
    int different = 0;
    for (size_t i = 0; i < instanced.pixels.size(); ++i)
        different += std::abs(instanced.pixels[i] - separate.pixels[i]) > 2;
    // Fewer calls must not change the picture beyond a handful of values.
    EXPECT_LT(different, 20);
}

}  // namespace
