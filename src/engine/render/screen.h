#pragma once
// The size of the screen (the window's framebuffer, or the headless frame) in pixels, and the
// part of it safe from notches. Positions on the screen have their origin at the bottom left.
#include <glm/vec4.hpp>

namespace engine::render {

class Screen {
  public:
    static int Width();
    static int Height();
    // A size with a side of zero or less (a minimised window) keeps the last size.
    static void SetSize(int width, int height);
    // x, y, width, height in pixels; the whole screen unless set.
    static glm::vec4 SafeArea();
    static void SetSafeArea(glm::vec4 area);
    static void ResetSafeArea();
};

}  // namespace engine::render
