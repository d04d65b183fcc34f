#pragma once
// Keys pressed this frame, by SDL key name ("F1", "`", "R", "Escape"), for debug hot keys.
#include <set>
#include <string>
#include <string_view>

union SDL_Event;

namespace engine::input {

class Keyboard {
  public:
    static bool WasPressedThisFrame(std::string_view keyName);
    static bool IsDown(std::string_view keyName);
    static void BeginFrame();
    // Returns false for events that are not key presses or releases.
    static bool HandleSdlEvent(const SDL_Event& event);
    // For tests and scripts.
    static void Press(std::string_view keyName);
    static void Release(std::string_view keyName);
};

}  // namespace engine::input
