#pragma once
// A sprite: a rectangle of a texture with an optional 9-slice border (pixels from each edge that
// keep their size when the image stretches).
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace engine::ui {

struct Sprite {
    std::shared_ptr<render::Texture> texture;
    glm::vec4 rect{0};    // x, y, width, height in texture pixels, from the bottom left
    glm::vec4 border{0};  // left, bottom, right, top in pixels

    // The whole texture of a content PNG as a sprite (cached per path and border).
    static std::shared_ptr<Sprite> Load(std::string_view contentPath, glm::vec4 border = glm::vec4(0));
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<render::Texture> texture,
                                               glm::vec4 border = glm::vec4(0));

    glm::vec2 Size() const { return {rect.z, rect.w}; }
    // Texture coordinates of a point given in sprite pixels.
    glm::vec2 Uv(glm::vec2 pixel) const;
};

}  // namespace engine::ui
