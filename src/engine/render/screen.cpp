#include "engine/render/screen.h"

#include <optional>

namespace engine::render {
namespace {
int width = 720;
int height = 1280;
std::optional<glm::vec4> safeArea;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
    // A minimised window has no size: what is laid out for the screen (canvas scales, safe
    // areas) keeps the last size there was rather than collapsing to nothing.
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
}
glm::vec4 Screen::SafeArea() { return safeArea.value_or(glm::vec4(0, 0, width, height)); }
void Screen::SetSafeArea(glm::vec4 area) { safeArea = area; }
void Screen::ResetSafeArea() { safeArea.reset(); }

}  // namespace engine::render
