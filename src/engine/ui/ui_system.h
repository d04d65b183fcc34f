#pragma once
// The UI pass: lays out every root canvas (layout groups before their children), collects the
// graphics in drawing order (canvases by sorting order, then depth first through the tree), draws
// them, hit-tests pointer positions against them and sends press, release and click events to
// the widgets under the pointer. The topmost raycast target wins; a press on one is taken by the
// UI (the caller learns so and can keep the game from seeing it).
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/render_frame.h"

namespace engine::ui {

class Graphic;

class UiSystem {
  public:
    // Lays everything out now. Draw and the raycasts do it themselves; call it after a change
    // when fresh rectangles are needed at once.
    static void Refresh();
    static void Draw(render::UiDrawList& list);

    // Raycast targets under a screen point (pixels, origin bottom left), topmost first. Graphics
    // in canvas groups that do not block raycasts are passed through.
    static std::vector<Graphic*> RaycastAll(glm::vec2 screen);
    static Graphic* Raycast(glm::vec2 screen);
    static bool IsPointerOverUi(glm::vec2 screen) { return Raycast(screen) != nullptr; }

    // Pointer events; each returns true when it landed on the UI. A release ends the press of
    // the same pointer; a click goes to the pressed handler when the release is over it too.
    static bool PointerDown(int pointerId, glm::vec2 screen);
    static bool PointerUp(int pointerId, glm::vec2 screen);
    // Whether a press of this pointer began on the UI (so its moves and release belong to it).
    static bool IsPressCaptured(int pointerId);
    // Forgets presses in progress (a new scene, a test).
    static void Reset();

    // Graphics drawn in the last pass (for tests and the debug panel).
    static size_t ElementCount();
};

}  // namespace engine::ui
