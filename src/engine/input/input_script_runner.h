#pragma once
// Plays an input script through the pointer device and the keyboard, at the start of each frame
// (the device polls it). Waits count unscaled frame time, so a headless run on the simulated
// clock replays a script the same way every time. A tap or a key press ends the frame's actions;
// its release comes at the next frame, before any later action.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/input_script.h"
#include "engine/input/pointer_device.h"

namespace engine::input {

class InputScriptRunner final : public IPointerSource {
  public:
    using ScreenshotRequest = std::function<void(const std::string& path)>;

    // The script's taps use pointerId; its screenshots go to requestShot.
    InputScriptRunner(InputScript script, ScreenshotRequest requestShot, int pointerId = 1);

    void Poll(uint64_t frame, PointerDevice& device) override;
    // Every action has run and every press has been released.
    bool Finished() const;

  private:
    void Step(PointerDevice& device, double now);

    InputScript script_;
    ScreenshotRequest requestShot_;
    int pointerId_;
    std::size_t next_ = 0;
    std::optional<double> waitUntil_;
    std::optional<glm::vec2> pressedAt_;
    std::optional<std::string> keyDown_;
};

}  // namespace engine::input
