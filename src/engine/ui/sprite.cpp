/*
 * Builds sprites that cover a whole texture, shares them through a cache, and maps sprite pixels
 * to texture coordinates.
 */
#include "engine/ui/sprite.h"

#include <map>
#include <string>
#include <tuple>

namespace engine::ui {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<render::Texture> texture, glm::vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, texture->Width(), texture->Height()};
    sprite->border = border;
    // Moved last, because the size is read through the pointer above.
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view contentPath, glm::vec4 border) {
    using Key = std::tuple<std::string, float, float, float, float>;
    // Entries stay for the life of the program, and callers with the same key share one Sprite, so
    // editing it affects them all.
    static std::map<Key, std::shared_ptr<Sprite>> cache;
    Key key{std::string(contentPath), border.x, border.y, border.z, border.w};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto sprite = FromTexture(render::Texture::Load(contentPath), border);
    cache.emplace(key, sprite);
    return sprite;
}

glm::vec2 Sprite::Uv(glm::vec2 pixel) const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return pixel;
    // With rect.x 32, pixel.x 16 and a texture 64 wide, u is 0.75.
    return {(rect.x + pixel.x) / static_cast<float>(texture->Width()),
            (rect.y + pixel.y) / static_cast<float>(texture->Height())};
}

}  // namespace engine::ui
