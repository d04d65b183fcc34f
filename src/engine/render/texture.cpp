/*
 * Owns the pixels of a texture and shares loaded ones by path. Load keeps weak references, so a
 * second call for the same path gives the same object while someone still holds it, and reads the
 * file again once nobody does.
 */
#include "engine/render/texture.h"

#include <map>

#include "engine/render/render_error.h"
#include "engine/resources/resources.h"

namespace engine::render {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    Touch();
}

std::shared_ptr<Texture> Texture::Load(std::string_view contentPath) {
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> cache;
    if (auto it = cache.find(contentPath); it != cache.end())
        if (auto texture = it->second.lock()) return texture;
    auto bytes = Resources::LoadBytes(contentPath);
    if (!bytes) throw RenderError("Texture not found: " + std::string(contentPath));
    auto texture =
        std::make_shared<Texture>(DecodePng(*bytes, std::string(contentPath)), std::string(contentPath));
    // Also replaces an expired entry for the path. A load that throws never gets here, so failures
    // are not remembered.
    cache[std::string(contentPath)] = texture;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(Image(1, 1, {255, 255, 255, 255}), "White");
    return white;
}

}  // namespace engine::render
