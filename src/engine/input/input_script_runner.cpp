/*
 * Walks a list of parsed actions with the cursor next_, spread over as many frames as they need.
 * Each poll first lets go of whatever the previous poll pressed, then Step runs actions until one
 * has to span a frame: an unexpired wait, a tap or a key. The three optionals hold what is pending
 * between polls, so they carry all of the runner's state besides the cursor.
 */
#include "engine/input/input_script_runner.h"

#include "engine/core/time.h"
#include "engine/input/keyboard.h"
#include "engine/log/log.h"
#include "engine/render/screen.h"

namespace engine::input {
namespace {

// Frame times are sums of frame lengths: a wait of a whole number of frames must not take one more.
constexpr double kTimeSlack = 1e-9;

}  // namespace

InputScriptRunner::InputScriptRunner(InputScript script, ScreenshotRequest requestShot, int pointerId)
    : script_(std::move(script)), requestShot_(std::move(requestShot)), pointerId_(pointerId) {}

bool InputScriptRunner::Finished() const {
    // The cursor moves past an action as it starts, so the end of the list is not enough: a final
    // tap or key still needs one more poll to be released.
    return next_ >= script_.actions.size() && !waitUntil_ && !pressedAt_ && !keyDown_;
}

void InputScriptRunner::Poll(uint64_t, PointerDevice& device) {
    if (pressedAt_) {
        device.Release(pointerId_, *pressedAt_);
        pressedAt_.reset();
    }
    if (keyDown_) {
        Keyboard::Release(*keyDown_);
        keyDown_.reset();
    }
    Step(device, Time::UnscaledTime());
}

void InputScriptRunner::Step(PointerDevice& device, double now) {
    if (waitUntil_) {
        // Ten frames of 0.1 s add up to 0.9999999999999999, which without the slack would miss a
        // wait of 1 s and cost an eleventh frame.
        if (now + kTimeSlack < *waitUntil_) return;
        waitUntil_.reset();
    }
    while (next_ < script_.actions.size()) {
        const ScriptAction& action = script_.actions[next_++];
        switch (action.verb) {
            case ScriptVerb::Wait:
                waitUntil_ = now + action.seconds;
                // A wait of zero seconds is already over here, so the next action runs in the same
                // frame.
                if (now + kTimeSlack < *waitUntil_) return;
                waitUntil_.reset();
                break;
            // On a screen 1080 high, a script y of 100 reaches the device as 980.
            case ScriptVerb::Tap: {
                // The script counts from the top, as a screenshot does; the screen from the bottom.
                const glm::vec2 at{action.point.x,
                                   static_cast<float>(render::Screen::Height()) - action.point.y};
                Log::Info("Script line {}: tap at {}, {} (frame {})", action.line, action.point.x,
                          action.point.y, Time::FrameCount());
                device.Press(pointerId_, at);
                pressedAt_ = at;
                return;
            }
            case ScriptVerb::Key:
                Log::Info("Script line {}: key {} (frame {})", action.line, action.text, Time::FrameCount());
                Keyboard::Press(action.text);
                keyDown_ = action.text;
                return;
            case ScriptVerb::Screenshot:
                Log::Info("Script line {}: screenshot {}", action.line, action.text);
                requestShot_(action.text);
                break;
        }
    }
}

}  // namespace engine::input
