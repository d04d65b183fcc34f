#include "engine/render/render_frame.h"

#include <algorithm>

namespace engine::render {
namespace {

bool Overlaps(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

// How far back a quad may look for a batch to join: enough for any real screen, and it keeps
// adding a quad cheap when thousands of batches pile up.
constexpr size_t MaxLookBack = 64;

}  // namespace

void UiDrawList::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
                         const Texture* texture, std::optional<glm::ivec4> scissor) {
    glm::vec4 bounds{corners[0], corners[0]};
    for (int i = 1; i < 4; ++i) {
        bounds.x = std::min(bounds.x, corners[i].x);
        bounds.y = std::min(bounds.y, corners[i].y);
        bounds.z = std::max(bounds.z, corners[i].x);
        bounds.w = std::max(bounds.w, corners[i].y);
    }
    // The latest batch of the same texture with nothing overlapping drawn after it.
    UiBatch* target = nullptr;
    size_t stop = batches.size() > MaxLookBack ? batches.size() - MaxLookBack : 0;
    for (size_t i = batches.size(); i-- > stop;) {
        UiBatch& b = batches[i];
        if (b.texture == texture && b.scissor == scissor) {
            target = &b;
            break;
        }
        if (Overlaps(b.bounds, bounds)) break;
    }
    if (!target) {
        batches.push_back({texture, scissor, {}, bounds});
        target = &batches.back();
    }
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    target->indices.insert(target->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    target->bounds = {std::min(target->bounds.x, bounds.x), std::min(target->bounds.y, bounds.y),
                      std::max(target->bounds.z, bounds.z), std::max(target->bounds.w, bounds.w)};
}

}  // namespace engine::render
