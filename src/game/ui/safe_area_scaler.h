#pragma once
// Fits a full-screen panel to the part of the screen that no notch or home bar covers. The
// bottom inset is kept to at most 40 pixels: a home bar needs less, and the panel reaches down
// over the excess.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "engine/core/component.h"

namespace rumpus::ui {

struct SafeAnchors {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};

class SafeAreaScaler final : public engine::Component {
  public:
    static constexpr float kMaxBottomInset = 40.0f;

    // The anchors for a safe area (x, y, width, height in pixels) on a screen of that size; none
    // when the screen has no size yet (headless before its first frame, a minimised window).
    static std::optional<SafeAnchors> AnchorsFor(glm::vec4 safeArea, glm::vec2 screen);

  protected:
    void Awake() override;
};

}  // namespace rumpus::ui
