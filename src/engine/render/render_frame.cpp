#include "engine/render/render_frame.h"

namespace engine::render {

void UiDrawList::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color, const Texture* texture,
                         std::optional<glm::ivec4> scissor) {
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    if (batches.empty() || batches.back().texture != texture || batches.back().scissor != scissor)
        batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0, scissor});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().indexCount += 6;
}

}  // namespace engine::render
