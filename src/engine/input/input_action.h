#pragma once
// Input actions: named things a player does (tap, hold, point), bound to controls of a device
// ("<Pointer>/press", "<Pointer>/position"). An action goes through phases and raises
// started / performed / canceled; how a control's changes become phases is its binding's
// interaction: none (a value performs on every change; a button performs when pressed and
// cancels when released), "Press" (the same for a button) or "Tap" (performed when the press is
// released within its duration, 0.2 s unless "Tap(duration=0.3)" says otherwise; canceled when
// held longer). Actions react only to changes seen while enabled: enabling replays nothing.
// Main thread only.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace engine::input {

class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class InputActionType { Value, Button };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

inline constexpr double kDefaultTapTime = 0.2;     // seconds, real time
inline constexpr float kDefaultPressPoint = 0.5f;  // button value at which a press counts

class InputAction;

// What a callback learns: the phase reached, the action's value and when (real seconds).
struct InputActionContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    double time = 0.0;
    double startTime = 0.0;  // when the current interaction started
    glm::vec2 value{0.0f};   // a button's value is in x
    template <typename T>
    T ReadValue() const;
};
template <>
inline glm::vec2 InputActionContext::ReadValue<glm::vec2>() const {
    return value;
}
template <>
inline float InputActionContext::ReadValue<float>() const {
    return value.x;
}

using ActionEvent = Event<const InputActionContext&>;

struct InputBinding {
    std::string id;
    std::string path;          // "<Layout>/control"
    std::string interactions;  // "", "Press", "Tap", "Tap(duration=0.3)"
    std::string processors;
    std::string groups;  // control schemes' binding groups, separated by ';'
    std::string action;  // the action's name
    bool InGroup(std::string_view group) const;
};

// A control's change, as the input update hands it to the actions.
struct ControlChange {
    std::string_view control;  // "press", "position"
    std::vector<std::string_view>
        layouts;  // the device's layouts, most specific first: "<Mouse>", "<Pointer>"
    glm::vec2 value{0.0f};
    double time = 0.0;
};

class InputAction {
  public:
    InputAction(std::string name, std::string id, InputActionType type, std::string expectedControlType);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    InputActionType Type() const { return type_; }
    const std::string& ExpectedControlType() const { return expectedControlType_; }
    const std::vector<InputBinding>& Bindings() const { return bindings_; }
    // Throws InputError for an interaction it does not know.
    void AddBinding(InputBinding binding);

    ActionEvent& Started() { return started_; }
    ActionEvent& Performed() { return performed_; }
    ActionEvent& Canceled() { return canceled_; }

    void Enable();
    // Cancels what is in progress (its canceled callbacks run), then stops listening.
    void Disable();
    bool Enabled() const { return enabled_; }
    InputActionPhase Phase() const;
    template <typename T>
    T ReadValue() const {
        InputActionContext c;
        c.value = value_;
        return c.ReadValue<T>();
    }

    // The phase changes one control change causes, to raise later (see InputActionAsset).
    struct Transition {
        InputAction* action;
        InputActionContext context;
        size_t binding = 0;
    };
    // Applies a change to the bindings that match it (mask: a binding group, or empty for all).
    void Apply(const ControlChange& change, std::string_view bindingMask, std::vector<Transition>& out);
    // Ends interactions whose time ran out.
    void Tick(double time, std::vector<Transition>& out);
    // Raises a queued change unless an earlier callback disabled the action meanwhile (its
    // Disable has then reported the cancellation already).
    void Raise(const Transition& t);

  private:
    struct Interaction;
    std::string name_;
    std::string id_;
    InputActionType type_;
    std::string expectedControlType_;
    std::vector<InputBinding> bindings_;
    std::vector<std::unique_ptr<Interaction>> interactions_;  // one per binding
    ActionEvent started_;
    ActionEvent performed_;
    ActionEvent canceled_;
    bool enabled_ = false;
    glm::vec2 value_{0.0f};
    double lastTime_ = 0.0;  // of the last change or tick seen
};

// Whether a binding path ("<Pointer>/press") names this control on a device of these layouts.
bool PathMatches(std::string_view path, const ControlChange& change);

}  // namespace engine::input

template <>
struct engine::EnumNames<engine::input::InputActionType> {
    using E = engine::input::InputActionType;
    static constexpr std::pair<E, std::string_view> members[] = {{E::Value, "Value"}, {E::Button, "Button"}};
};
