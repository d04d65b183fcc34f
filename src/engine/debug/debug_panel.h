#pragma once
// The debug panel: a Dear ImGui window over the game with the frame-time graph (logic and
// render), FPS and every registered debug view. F1 or the back-quote key shows and hides it.
// While it is shown and the pointer is over it, the pointer is the panel's.
#include <memory>

#include "engine/debug/frame_timings.h"

struct SDL_Window;
union SDL_Event;

namespace engine::debug {

class DebugPanel {
  public:
    // Needs the window's GL context to be current.
    DebugPanel(SDL_Window* window, void* glContext);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // Returns true when the panel took the event (the game should not see it).
    bool HandleEvent(const SDL_Event& event);
    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }
    FrameTimings& Timings() { return timings_; }
    // Draws the panel into the current framebuffer when it is visible.
    void Draw();

  private:
    bool visible_ = false;
    FrameTimings timings_;
};

}  // namespace engine::debug
