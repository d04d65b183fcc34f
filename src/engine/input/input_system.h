#pragma once
// The input update: each frame, after the pointer device has its events (the presentation runs
// first in the Input stage), turns them into control changes of "<Pointer>/press" and
// "<Pointer>/position" for every live action asset, in real time (slow motion does not stretch a
// tap), then lets time-limited interactions expire. One pointer is followed at a time: the
// first to press, until it releases; other fingers meanwhile are ignored.
#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/input/pointer_device.h"

namespace engine::input {

class InputSystem {
  public:
    // Runs in the engine's Input stage after the presentation's pointer pump. Without a device
    // it reads PointerDevice::Current() each frame.
    explicit InputSystem(Engine& engine, PointerDevice* device = nullptr);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The running input update, or nullptr.
    static InputSystem* Current();

    // The followed pointer's position now (not only at frame start).
    glm::vec2 PointerPosition() const;
    bool IsPressed() const { return pressed_; }
    // Whether the followed pointer's last press landed on the UI (the UI took it).
    bool PressOverUi() const { return pressOverUi_; }

    // Order in the Input stage (the presentation pumps the pointer at -1000).
    static constexpr int kStageOrder = 0;

  private:
    void Update();
    void Handle(const PointerEvent& e, double time);
    PointerDevice* Device() const;

    PointerDevice* device_;
    StageToken stage_;
    int pointerId_ = 0;
    bool pressed_ = false;
    bool pressOverUi_ = false;
    InputSystem* previous_;
};

}  // namespace engine::input
