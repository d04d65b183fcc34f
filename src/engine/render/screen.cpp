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
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
}
glm::vec4 Screen::SafeArea() { return safeArea.value_or(glm::vec4(0, 0, width, height)); }
void Screen::SetSafeArea(glm::vec4 area) { safeArea = area; }
void Screen::ResetSafeArea() { safeArea.reset(); }

}  // namespace engine::render
