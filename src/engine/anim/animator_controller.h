#pragma once
// A small state machine on an animator's layer 0: float, bool and trigger parameters; states
// that play a clip or a 1-D blend of clips by a parameter; transitions from a state (or from any)
// under conditions on the parameters, each with its cross-fade.
//
// {"parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Open", "type": "bool"},
//                 {"name": "Hit", "type": "trigger"}],
//  "states": [{"name": "Move", "blend": "Speed", "motions": [{"clip": "Models/Player#idle", "threshold": 0},
//  ...]},
//             {"name": "Hit", "clip": "Models/Player#hit", "speed": 1}],
//  "initial": "Move",
//  "transitions": [{"from": "Any", "to": "Hit", "fade": 0.1, "conditions": [["Hit"]]},
//                  {"from": "Hit", "to": "Move", "exitTime": 1}]}
// A condition is [parameter] (bool or trigger set), [parameter, "not"], or [parameter, ">"|"<", number].
// A transition with exitTime also waits until the state's normalised time reaches it. A trigger
// stays set until a transition uses it.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"

namespace engine::anim {

class AnimatorController {
  public:
    enum class ParameterType { Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0.0f;
    };
    struct State {
        std::string name;
        std::vector<Motion> motions;
        std::string blendParameter;  // empty for a clip state
        float speed = 1.0f;
    };
    struct Condition {
        int parameter = 0;
        enum class Op { IsSet, IsNotSet, Greater, Less } op = Op::IsSet;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        float fade = 0.25f;
        float exitTime = -1.0f;  // below 0: none
        std::vector<Condition> conditions;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int initial = 0;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // Throws std::runtime_error naming origin and the fault.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j,
                                                              const std::string& origin);
    static std::shared_ptr<const AnimatorController> Load(std::string_view contentPath);
};

// The parameters and current state of one animator's controller.
class ControllerRuntime {
  public:
    explicit ControllerRuntime(std::shared_ptr<const AnimatorController> controller);
    void Set(std::string_view parameter, float value);
    float Get(std::string_view parameter) const;
    // Enters the initial state on the first call, then takes the first transition whose
    // conditions hold.
    void Update(Animator& animator);
    std::string CurrentName() const;

  private:
    void Enter(Animator& animator, int state, float fade);
    bool Holds(const AnimatorController::Transition& t, Animator& animator) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int current_ = -1;
    PlayedState playing_;
};

}  // namespace engine::anim
