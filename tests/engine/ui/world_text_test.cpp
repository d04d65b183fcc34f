/*
 * Checks that text on an object in the world becomes a mesh of glyph quads and a see-through draw
 * item. Make sets up an object with its text and height, GetMesh gives the laid-out quads, and
 * Bounds measures them. Submit then adds the mesh and its material to a frame, where the draw item
 * can be inspected.
 */
#include "engine/ui/world_text.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/render_frame.h"
#include "support/engine_fixture.h"

namespace {

using engine::ui::WorldText;

class WorldTextTest : public testing_support::EngineTest {
  protected:
    WorldText& Make(const std::string& text, float height) {
        auto& o = engine::GameObject::Create("Display");
        auto& t = o.AddComponent<WorldText>();
        t.SetText(text);
        t.height = height;
        return t;
    }
    struct Box {
        // Starts inverted so the first vertex sets both corners; a mesh without vertices would
        // keep these values.
        glm::vec3 min{1e9f}, max{-1e9f};
    };
    static Box Bounds(const engine::render::Mesh& mesh) {
        Box b;
        for (const auto& p : mesh.Vertices()) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }
};

TEST_F(WorldTextTest, OneCentredQuadPerVisibleGlyphScaledToTheWorldHeight) {
    // A space draws nothing, so "1 2" has two quads. Each quad takes four vertices and six
    // indices.
    const struct {
        const char* text;
        size_t quads;
    } cases[] = {{"7", 1}, {"12", 2}, {"1 2", 2}, {"", 0}};
    for (const auto& c : cases) {
        auto& text = Make(c.text, 0.8f);
        const auto& mesh = text.GetMesh();
        ASSERT_EQ(mesh.Vertices().size(), 4 * c.quads) << c.text;
        EXPECT_EQ(mesh.Triangles().size(), 6 * c.quads) << c.text;
        // Empty text has no bounds to measure.
        if (c.quads == 0) continue;
        const Box b = Bounds(mesh);
        EXPECT_GT(b.max.x, 0.f) << c.text;
        EXPECT_GT(b.max.y - b.min.y, 0.3f) << c.text;
        EXPECT_LE(b.max.y - b.min.y, 0.8f + 1e-4f) << c.text;
        EXPECT_NEAR(b.min.z, 0.f, 1e-6f) << c.text;
    }
    // Centred on the origin: what stands left of it mirrors what stands right, give or take the
    // glyphs' side bearings.
    const Box wide = Bounds(Make("1 2", 0.8f).GetMesh());
    EXPECT_NEAR(wide.min.x, -wide.max.x, 0.1f);
    // The space must still move the pen. Twice the right half of the centred "12" is about its
    // full width, and "1 2" has to be wider.
    EXPECT_GT(wide.max.x - wide.min.x, Bounds(Make("12", 0.8f).GetMesh()).max.x * 2);
}

TEST_F(WorldTextTest, ANewTextIsLaidOutAgainAndDrawnFromTheFontAtlasSeeThrough) {
    auto& text = Make("3", 1.f);
    // Held by value, so laying out the new text cannot change it.
    const auto before = text.GetMesh().UVs();
    text.SetText("4");
    EXPECT_NE(text.GetMesh().UVs(), before) << "the display kept showing the old number";

    engine::render::RenderFrame frame;
    text.Submit(frame);
    ASSERT_EQ(frame.items.size(), 1u);
    const auto* material = frame.items[0].material;
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->IsTransparent());
    EXPECT_EQ(material->GetTexture(engine::render::shader_props::MainTex), text.font->Atlas());
}

}  // namespace
