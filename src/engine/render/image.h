#pragma once
// RGBA8 images and PNG reading/writing (stb). Row 0 is the top row.
#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 color);
    // Turns the rows upside down (GL reads the bottom row first).
    void FlipVertically();
};

// Throw RenderError naming the file and stb's reason.
Image DecodePng(std::span<const uint8_t> bytes, const std::string& origin);
Image LoadPng(const std::filesystem::path& path);
std::vector<uint8_t> EncodePng(const Image& image);
// Writes through a temporary file so a reader never sees half a picture.
void SavePng(const Image& image, const std::filesystem::path& path);

}  // namespace engine::render
