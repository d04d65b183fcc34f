/*
 * Turns control changes into the started, performed and canceled events of an action. Each binding
 * has its own interaction state at the same index. Apply, on a change, and Tick, as time passes,
 * move these states on and only append transitions to the caller's list; handing a transition to
 * Raise is what calls the listeners. Disable is the exception: it raises outstanding cancellations
 * itself, and a flag per binding keeps Raise from delivering them again.
 */
#include "engine/input/input_action.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine::input {
namespace {

// Presses released exactly at the limit still count: frame times add up with rounding.
constexpr double kTimeTolerance = 1e-9;

// The parts are views into text, which must outlive them. "a;b" gives a and b, "a;" gives only a,
// ";a" gives an empty part and a, and empty text gives none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

}  // namespace

bool InputBinding::InGroup(std::string_view group) const {
    for (auto g : Split(groups, ';'))
        if (g == group) return true;
    return false;
}

bool PathMatches(std::string_view path, const ControlChange& change) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) return false;
    // Only the first slash separates: "pad/stick/x" means control "stick/x" on layout "pad". A
    // path without a slash matches nothing.
    if (path.substr(slash + 1) != change.control) return false;
    auto layout = path.substr(0, slash);
    for (auto l : change.layouts)
        if (l == layout) return true;
    return false;
}

// How one binding's control changes become phases.
struct InputAction::Interaction {
    // Default and Press differ only in actions of type Value, where Default reports each change
    // instead of presses.
    enum class Kind { Default, Press, Tap };
    Kind kind = Kind::Default;
    double duration = kDefaultTapTime;
    InputActionPhase phase = InputActionPhase::Waiting;
    double startTime = 0.0;
    bool pressed = false;
    bool cancelQueued = false;  // a cancellation waits to be raised

    static std::unique_ptr<Interaction> Parse(std::string_view text, const std::string& action) {
        auto result = std::make_unique<Interaction>();
        if (text.empty()) return result;
        auto open = text.find('(');
        auto name = text.substr(0, open);
        if (name == "Press") {
            result->kind = Kind::Press;
        } else if (name == "Tap") {
            result->kind = Kind::Tap;
        } else {
            throw InputError(fmt::format("Action '{}': unknown interaction '{}'", action, text));
        }
        if (open == std::string_view::npos) return result;
        // For "Tap(duration=0.3)" this cuts out "duration=0.3".
        auto params = text.substr(open + 1, text.find(')') - open - 1);
        for (auto param : Split(params, ',')) {
            auto eq = param.find('=');
            auto key = param.substr(0, eq);
            auto value = eq == std::string_view::npos ? std::string_view{} : param.substr(eq + 1);
            if (key == "duration" && result->kind == Kind::Tap) {
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), result->duration);
                // The whole value must be used up, so "0.3s" is refused. from_chars also reads
                // "inf" and "nan", hence the check for a finite number.
                if (error != std::errc() || end != value.data() + value.size() ||
                    !std::isfinite(result->duration))
                    throw InputError(
                        fmt::format("Action '{}': tap duration '{}' is not a number", action, value));
                if (!(result->duration > 0.0))
                    throw InputError(fmt::format("Action '{}': tap duration must be positive", action));
            } else {
                throw InputError(
                    fmt::format("Action '{}': unknown parameter '{}' of '{}'", action, param, text));
            }
        }
        return result;
    }
};

InputAction::InputAction(std::string name, std::string id, InputActionType type,
                         std::string expectedControlType)
    : name_(std::move(name)),
      id_(std::move(id)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)) {}

InputAction::~InputAction() = default;

void InputAction::AddBinding(InputBinding binding) {
    // Parse may throw, so it runs before either list grows, and it reads the text before the
    // binding is moved away. Both lists must keep the same length and order.
    interactions_.push_back(Interaction::Parse(binding.interactions, name_));
    bindings_.push_back(std::move(binding));
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    // Keeps the parsed kind and duration and puts the rest back to its defaults, so nothing
    // pressed before counts now.
    for (auto& i : interactions_) *i = Interaction{i->kind, i->duration};
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Cleared before any listener runs, so one that calls Disable again returns at once.
    enabled_ = false;
    for (auto& i : interactions_) {
        // A queued cancellation counts too: its state is already back at Waiting, but the
        // listeners have not heard of it yet.
        bool inProgress = i->phase == InputActionPhase::Started || i->phase == InputActionPhase::Performed ||
                          i->cancelQueued;
        i->phase = InputActionPhase::Disabled;
        i->pressed = false;
        i->cancelQueued = false;
        if (inProgress) {
            // No time is passed in, so the time of the last Apply or Tick is used.
            InputActionContext c{this, InputActionPhase::Canceled, lastTime_, i->startTime, value_};
            canceled_.Raise("input action " + name_, c);
        }
    }
}

InputActionPhase InputAction::Phase() const {
    if (!enabled_) return InputActionPhase::Disabled;
    InputActionPhase phase = InputActionPhase::Waiting;
    // Performed on any binding wins over Started, and Started over Waiting, whatever their order.
    for (auto& i : interactions_)
        if (i->phase == InputActionPhase::Performed ||
            (i->phase == InputActionPhase::Started && phase == InputActionPhase::Waiting))
            phase = i->phase;
    return phase;
}

void InputAction::Apply(const ControlChange& change, std::string_view bindingMask,
                        std::vector<Transition>& out) {
    if (!enabled_) return;
    lastTime_ = change.time;
    for (size_t b = 0; b < bindings_.size(); ++b) {
        const InputBinding& binding = bindings_[b];
        if (!bindingMask.empty() && !binding.InGroup(bindingMask)) continue;
        if (!PathMatches(binding.path, change)) continue;
        Interaction& i = *interactions_[b];
        // One value for the whole action: the latest matching change wins, whichever binding it
        // came through.
        value_ = change.value;
        auto emit = [&](InputActionPhase phase) {
            if (phase == InputActionPhase::Canceled) i.cancelQueued = true;
            out.push_back({this, {this, phase, change.time, i.startTime, value_}, b});
        };

        // Each change performs, with Started only before the first. The state then stays Performed
        // until the action is disabled, so a control going back to rest is one more Performed.
        if (type_ == InputActionType::Value && i.kind == Interaction::Kind::Default) {
            if (i.phase == InputActionPhase::Waiting) {
                i.startTime = change.time;
                emit(InputActionPhase::Started);
            }
            i.phase = InputActionPhase::Performed;
            emit(InputActionPhase::Performed);
            continue;
        }

        const bool pressed = change.value.x >= kDefaultPressPoint;
        const bool wasPressed = i.pressed;
        i.pressed = pressed;
        // Only crossing the press point matters; moves that stay on one side of it report nothing.
        if (pressed == wasPressed) continue;
        if (pressed) {
            i.startTime = change.time;
            // A tap is only Started here, because its release or Tick decides whether it performs.
            i.phase =
                i.kind == Interaction::Kind::Tap ? InputActionPhase::Started : InputActionPhase::Performed;
            emit(InputActionPhase::Started);
            if (i.kind != Interaction::Kind::Tap) emit(InputActionPhase::Performed);
            continue;
        }
        // Released.
        if (i.phase != InputActionPhase::Started && i.phase != InputActionPhase::Performed)
            continue;  // a tap that timed out
        // With a duration of 0.2 and a press at 1.0, a release at 1.2 performs and one at 1.25
        // cancels. Other kinds cancel on each release.
        const bool quickEnough = change.time - i.startTime <= i.duration + kTimeTolerance;
        emit(i.kind == Interaction::Kind::Tap && quickEnough ? InputActionPhase::Performed
                                                             : InputActionPhase::Canceled);
        i.phase = InputActionPhase::Waiting;
    }
}

void InputAction::Tick(double time, std::vector<Transition>& out) {
    if (!enabled_) return;
    lastTime_ = time;
    for (size_t b = 0; b < interactions_.size(); ++b) {
        Interaction& i = *interactions_[b];
        if (i.kind != Interaction::Kind::Tap || i.phase != InputActionPhase::Started) continue;
        // The same limit and tolerance as on release, so both places agree on when a tap is too
        // long.
        if (time - i.startTime <= i.duration + kTimeTolerance) continue;
        // pressed stays true, so the later release is still seen as a change; Apply then finds the
        // state Waiting and skips it.
        i.phase = InputActionPhase::Waiting;  // still pressed, but no longer a tap
        i.cancelQueued = true;
        out.push_back({this, {this, InputActionPhase::Canceled, time, i.startTime, value_}, b});
    }
}

void InputAction::Raise(const Transition& t) {
    if (!enabled_) return;
    if (t.context.phase == InputActionPhase::Canceled) {
        Interaction& i = *interactions_[t.binding];
        // The flag is down when Disable has already raised this cancellation, so the stale
        // transition is dropped even if the action was enabled again since.
        if (!i.cancelQueued) return;
        // Cleared before the event, so a listener that disables the action does not cause a second
        // cancellation for this binding.
        i.cancelQueued = false;
    }
    const std::string origin = "input action " + name_;
    switch (t.context.phase) {
        case InputActionPhase::Started:
            started_.Raise(origin, t.context);
            break;
        case InputActionPhase::Performed:
            performed_.Raise(origin, t.context);
            break;
        case InputActionPhase::Canceled:
            canceled_.Raise(origin, t.context);
            break;
        default:
            break;
    }
}

}  // namespace engine::input
