/*
 * Binds UI component classes to the names they are registered under in engine::Registry. The
 * string is given separately from the type, so renaming a class leaves its registered name
 * unchanged.
 */
#include "engine/ui/register_components.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/world_text.h"

namespace engine::ui {

void RegisterComponents() {
    Registry::Register<RectTransform>("RectTransform");
    Registry::Register<Canvas>("Canvas");
    Registry::Register<CanvasGroup>("CanvasGroup");
    Registry::Register<Image>("Image");
    Registry::Register<Text>("Text");
    Registry::Register<Button>("Button");
    Registry::Register<Toggle>("Toggle");
    Registry::Register<WorldText>("WorldText");
    // LayoutGroup has a protected constructor that takes the axis, so its two subclasses are
    // registered in its place.
    Registry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Registry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace engine::ui
