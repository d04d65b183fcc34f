#pragma once

namespace engine::ui {

// Registers the UI components with engine::Registry: RectTransform, Canvas, CanvasGroup, Image,
// Text, Button, Toggle, HorizontalLayoutGroup, VerticalLayoutGroup.
void RegisterComponents();

}  // namespace engine::ui
