/*
 * Converts between PNG data and tightly packed RGBA8 rows. Loading a file reads it whole and goes
 * through the same decoder as data already in memory. Saving encodes in memory first, so an
 * encoding failure leaves the disk untouched.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/render/render_error.h"

namespace engine::render {

// The width is widened to size_t first, so the byte count is not computed in int.
Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h), pixels(size_t(w) * h * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) std::copy(&fill[0], &fill[0] + 4, pixels.begin() + i);
}

// Keep x inside the row: only offsets past the whole buffer throw, so with width 4, At(4, 0) reads
// the first pixel of row 1.
glm::u8vec4 Image::At(int x, int y) const {
    const uint8_t* p = &pixels.at((size_t(y) * width + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 color) {
    uint8_t* p = &pixels.at((size_t(y) * width + x) * 4);
    for (int i = 0; i < 4; ++i) p[i] = color[i];
}

void Image::FlipVertically() {
    size_t row = size_t(width) * 4;
    // Swaps rows from the outside in; with height 5 the pairs are 0 and 4, 1 and 3, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
}

Image DecodePng(std::span<const uint8_t> bytes, const std::string& origin) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds, which the copy below relies on.
    // The pointer frees stb's buffer even if that copy throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!data) throw RenderError("Could not read the image " + origin + ": " + stbi_failure_reason());
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data.get(), data.get() + size_t(w) * h * 4);
    return image;
}

Image LoadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderError("Could not open the image " + path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, path.string());
}

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    // Captures nothing, so it can convert to the plain function pointer stb wants; the output
    // vector travels through the context argument instead.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        auto* p = static_cast<uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4))
        throw RenderError("Could not encode a PNG image");
    return out;
}

void SavePng(const Image& image, const std::filesystem::path& path) {
    auto bytes = EncodePng(image);
    auto temporary = path;
    temporary += ".tmp";
    {
        // This scope ends before the rename, so the stream is flushed and closed by then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw RenderError("Could not write the image " + path.string());
    }
    // The error code overload keeps a failed rename from throwing a filesystem_error, so callers
    // still get a RenderError.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) throw RenderError("Could not write the image " + path.string() + ": " + error.message());
}

}  // namespace engine::render
