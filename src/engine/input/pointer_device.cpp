/*
 * Keeps the state of each pointer and the list of events made in the current frame. SDL events are
 * converted to framebuffer positions and passed to Press, Move and Release, the same methods that
 * polled sources call, so real and scripted input obey the same rules. Those methods add presses
 * and releases in strict alternation for each pointer. BeginFrame empties the list, so a frame's
 * SDL events must be handled after it or they are lost.
 */
#include "engine/input/pointer_device.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::input {
namespace {
PointerDevice* currentDevice = nullptr;
}

PointerDevice::PointerDevice() : previous_(currentDevice) { currentDevice = this; }

PointerDevice::~PointerDevice() {
    if (currentDevice == this) currentDevice = previous_;
}

PointerDevice* PointerDevice::Current() { return currentDevice; }

void PointerDevice::BeginFrame(uint64_t frame) {
    events_.clear();
    // The loop runs on a copy because a source may add or remove sources while it is polled. The
    // copy also keeps a removed source alive until the loop ends; a source added meanwhile is
    // first polled next frame.
    auto sources = sources_;
    for (auto& source : sources) source->Poll(frame, *this);
}

void PointerDevice::Press(int pointerId, glm::vec2 position) {
    auto& p = pointers_[pointerId];
    // The implied release happens at the old position, before the new one is stored. The reference
    // p stays valid across the call, since Release finds the same map entry.
    if (p.pressed) Release(pointerId, p.position);  // a press never starts inside another
    p.pressed = true;
    p.position = position;
    events_.push_back({pointerId, PointerPhase::Press, position});
}

void PointerDevice::Move(int pointerId, glm::vec2 position) {
    auto& p = pointers_[pointerId];
    // A pointer not seen before starts at (0, 0), so a first move to exactly that point makes no
    // event.
    if (p.position == position) return;
    p.position = position;
    events_.push_back({pointerId, PointerPhase::Move, position});
}

void PointerDevice::Release(int pointerId, glm::vec2 position) {
    auto& p = pointers_[pointerId];
    if (!p.pressed) return;  // a release without a press (focus came back mid-drag) is dropped
    p.pressed = false;
    p.position = position;
    events_.push_back({pointerId, PointerPhase::Release, position});
}

bool PointerDevice::IsPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed;
}

bool PointerDevice::AnyPressed() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& p) { return p.second.pressed; });
}

glm::vec2 PointerDevice::Position(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? glm::vec2(0) : it->second.position;
}

void PointerDevice::AddSource(std::shared_ptr<IPointerSource> source) {
    sources_.push_back(std::move(source));
}

void PointerDevice::RemoveSource(const std::shared_ptr<IPointerSource>& source) {
    std::erase(sources_, source);
}

// Maps SDL's finger id to the smallest pointer number not in use, starting at 1 because 0 is the
// mouse. With fingers 1 and 2 down, lifting 1 makes the next new finger 1 again. An unknown finger
// gives -1 unless create is set.
int PointerDevice::FingerPointer(int64_t fingerId, bool create) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[fingerId] = id;
    return id;
}

bool PointerDevice::HandleSdlEvent(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // SDL gives window coordinates from the top left; we want framebuffer pixels from the bottom left.
    glm::vec2 scale{windowSize.x > 0 ? float(drawableSize.x) / windowSize.x : 1.0f,
                    windowSize.y > 0 ? float(drawableSize.y) / windowSize.y : 1.0f};
    // With a window of 800x600 and a drawable of 1600x1200 the scale is 2, so a click at (100, 50)
    // becomes (200, 1100).
    auto fromWindow = [&](float x, float y) {
        return glm::vec2(x * scale.x, float(drawableSize.y) - y * scale.y);
    };
    // SDL gives touch positions as fractions from 0 to 1, so the window size plays no part: (0.5,
    // 0.25) on 1600x1200 becomes (800, 900).
    auto fromTouch = [&](float x, float y) {
        return glm::vec2(x * drawableSize.x, (1.0f - y) * drawableSize.y);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event under this id; taking both would press
            // pointer 0 as well as the finger's own pointer.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            Press(0, fromWindow(float(event.button.x), float(event.button.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            Release(0, fromWindow(float(event.button.x), float(event.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            Move(0, fromWindow(float(event.motion.x), float(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
            Press(FingerPointer(event.tfinger.fingerId, true), fromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            // Motion of a finger whose press was not seen is ignored, yet still counts as handled.
            if (int id = FingerPointer(event.tfinger.fingerId, false); id > 0)
                Move(id, fromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (int id = FingerPointer(event.tfinger.fingerId, false); id > 0) {
                Release(id, fromTouch(event.tfinger.x, event.tfinger.y));
                // Erased only after the release, which needs the number; from here on a new finger
                // may take it.
                fingers_.erase(event.tfinger.fingerId);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace engine::input
