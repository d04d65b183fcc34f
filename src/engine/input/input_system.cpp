/*
 * Turns the pointer device's event list into press and position changes for the live action
 * assets. The constructor registers Update as a stage callback; each run passes the frame's events
 * through Handle in order and then ticks the assets, all with one time value. pointerId_, pressed_
 * and pressOverUi_ carry the followed pointer from frame to frame. Instances chain through
 * previous_, with the newest one as current.
 */
#include "engine/input/input_system.h"

#include "engine/core/time.h"
#include "engine/input/input_action_asset.h"

namespace engine::input {
namespace {

InputSystem* current = nullptr;

// Pointer 0 is the mouse and all other ids count as touch; both lists also hold the generic
// pointer layout.
const std::vector<std::string_view>& Layouts(int pointerId) {
    static const std::vector<std::string_view> mouse{"<Mouse>", "<Pointer>"};
    static const std::vector<std::string_view> touch{"<Touchscreen>", "<Pointer>"};
    return pointerId == 0 ? mouse : touch;
}

void FeedAll(const ControlChange& change) {
    for (auto* asset : InputActionAsset::LiveAssets()) asset->Feed(change);
}

}  // namespace

InputSystem::InputSystem(Engine& engine, PointerDevice* device) : device_(device), previous_(current) {
    stage_ = engine.AddStageCallback(
        FrameStage::Input, "input actions", [this] { Update(); }, kStageOrder);
    current = this;
}

InputSystem::~InputSystem() {
    // previous_ is a plain pointer that nothing updates, so systems must be destroyed in the
    // reverse order of their creation.
    if (current == this) current = previous_;
}

InputSystem* InputSystem::Current() { return current; }

PointerDevice* InputSystem::Device() const { return device_ ? device_ : PointerDevice::Current(); }

glm::vec2 InputSystem::PointerPosition() const {
    const PointerDevice* device = Device();
    return device ? device->Position(pointerId_) : glm::vec2(0.0f);
}

void InputSystem::Update() {
    const double now = Time::UnscaledTime();
    if (PointerDevice* device = Device()) {
        // Copied: a callback may make the device add events (a test script, the autoplayer).
        const std::vector<PointerEvent> events = device->Events();
        for (const auto& e : events) Handle(e, now);
    }
    for (auto* asset : InputActionAsset::LiveAssets()) asset->Tick(now);
}

void InputSystem::Handle(const PointerEvent& e, double time) {
    // If finger 2 lands while finger 1 is held, its press is dropped here. Once finger 1 lifts,
    // finger 2's moves are followed as positions, but its release is dropped below because no
    // press was taken.
    if (pressed_ && e.pointerId != pointerId_) return;
    switch (e.phase) {
        case PointerPhase::Press:
            pointerId_ = e.pointerId;
            pressed_ = true;
            pressOverUi_ = e.overUi;
            // A press is a value in x: 1 when it goes down, 0 when it comes up.
            FeedAll({"press", Layouts(e.pointerId), glm::vec2(1.0f, 0.0f), time});
            break;
        case PointerPhase::Move:
            pointerId_ = e.pointerId;
            FeedAll({"position", Layouts(e.pointerId), e.position, time});
            break;
        case PointerPhase::Release:
            if (!pressed_) return;
            pressed_ = false;
            FeedAll({"press", Layouts(e.pointerId), glm::vec2(0.0f), time});
            break;
    }
}

}  // namespace engine::input
