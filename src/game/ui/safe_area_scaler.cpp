/*
 * Turns the screen's safe area into anchors, given as fractions of the screen, and applies them to
 * the panel once, in Awake.
 */
#include "game/ui/safe_area_scaler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace rumpus::ui {

// On a 1000 x 2000 screen, a safe area of (0, 100, 1000, 1800) has 60 pixels of excess: y becomes
// 40 and the height 1860. The anchors are (0, 0.02) and (1, 0.95), with the top edge still at
// 1900.
std::optional<SafeAnchors> SafeAreaScaler::AnchorsFor(glm::vec4 safe, glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
    const float excess = std::max(0.0f, safe.y - kMaxBottomInset);
    safe.y -= excess;
    safe.w += excess;
    return SafeAnchors{{safe.x / screen.x, safe.y / screen.y},
                       {(safe.x + safe.z) / screen.x, (safe.y + safe.w) / screen.y}};
}

void SafeAreaScaler::Awake() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    const glm::vec2 screen(engine::render::Screen::Width(), engine::render::Screen::Height());
    auto anchors = AnchorsFor(engine::render::Screen::SafeArea(), screen);
    if (!anchors) {
        engine::Log::Warning(
            "SafeAreaScaler on '{}': the screen has no size yet; the panel keeps the whole screen",
            GetGameObject().Name());
        return;
    }
    rect->anchorMin = anchors->min;
    rect->anchorMax = anchors->max;
    // Zero size and offset make the panel's edges coincide with the anchors.
    rect->sizeDelta = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(0.0f);
}

}  // namespace rumpus::ui
