/*
 * Keeps two sets of key names in one process-wide state: the keys held, and those that went down
 * since the last BeginFrame. SDL events and direct calls meet in Press and Release, and names are
 * upper-cased both when stored and when looked up, so case does not matter. BeginFrame has to come
 * before a frame's key events, or it would wipe the presses they record.
 */
#include "engine/input/keyboard.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace engine::input {
namespace {

struct KeyState {
    std::set<std::string> down;
    std::set<std::string> pressedThisFrame;
};

KeyState& State() {
    static KeyState state;
    return state;
}

std::string Normal(std::string_view name) {
    std::string s(name);
    // The unsigned char parameter matters: toupper is undefined for negative values, which bytes
    // outside ASCII can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

}  // namespace

bool Keyboard::WasPressedThisFrame(std::string_view keyName) {
    return State().pressedThisFrame.count(Normal(keyName)) > 0;
}
bool Keyboard::IsDown(std::string_view keyName) { return State().down.count(Normal(keyName)) > 0; }
void Keyboard::BeginFrame() { State().pressedThisFrame.clear(); }

void Keyboard::Press(std::string_view keyName) {
    std::string key = Normal(keyName);
    // SDL repeats key-down events while a key is held; only the one that newly enters the set
    // counts as a press.
    if (State().down.insert(key).second) State().pressedThisFrame.insert(key);
}

// pressedThisFrame is left alone, so a key pressed and released within one frame is still seen.
void Keyboard::Release(std::string_view keyName) { State().down.erase(Normal(keyName)); }

bool Keyboard::HandleSdlEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const char* name = SDL_GetKeyName(event.key.keysym.sym);
    if (!name || !*name) return true;
    if (event.type == SDL_KEYDOWN)
        Press(name);
    else
        Release(name);
    return true;
}

}  // namespace engine::input
