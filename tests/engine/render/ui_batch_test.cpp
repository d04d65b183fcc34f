// UI batching keeps the drawing order wherever quads overlap.
#include <gtest/gtest.h>

#include "engine/render/render_frame.h"
#include "engine/render/texture.h"

namespace {

using namespace engine::render;

void Quad(UiDrawList& list, glm::vec2 min, glm::vec2 max, const Texture* texture) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const glm::vec2 uvs[4] = {};
    list.AddQuad(corners, uvs, glm::vec4(1), texture);
}

TEST(UiBatching, QuadsJoinAnEarlierBatchOnlyWhenNothingBetweenOverlaps) {
    Texture a(Image(1, 1)), b(Image(1, 1));
    UiDrawList separate;
    Quad(separate, {0, 0}, {10, 10}, &a);
    Quad(separate, {20, 0}, {30, 10}, &b);
    Quad(separate, {40, 0}, {50, 10}, &a);  // overlaps nothing drawn since the first batch
    ASSERT_EQ(separate.batches.size(), 2u);
    EXPECT_EQ(separate.batches[0].indices.size(), 12u);

    UiDrawList stacked;
    Quad(stacked, {0, 0}, {10, 10}, &a);
    Quad(stacked, {5, 5}, {15, 15}, &b);
    Quad(stacked, {12, 12}, {20, 20}, &a);  // would be hidden under b if moved back
    ASSERT_EQ(stacked.batches.size(), 3u);
    EXPECT_EQ(stacked.batches[2].texture, &a);
    EXPECT_EQ(stacked.QuadCount(), 3u);
}

}  // namespace
