/*
 * Turns a JSON description of an animation state machine into an immutable graph, then runs that
 * graph for one animator. Parsing resolves parameter and state names to indices and checks them,
 * so the runtime indexes its arrays directly. The graph is held through a shared pointer to const,
 * while parameter values, the current state and the handle to its play live in the runtime. Each
 * update either enters the initial state or tests the transitions in file order, and a state is
 * entered by playing its motions on the animator's layer 0.
 */
#include "engine/anim/animator_controller.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/animator_state.h"
#include "engine/model/model.h"
#include "engine/resources/resources.h"

namespace engine::anim {

// Exact, case-sensitive match. With duplicate names the first entry wins, and -1 means not found.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                       const std::string& origin) {
    // Sections are read in dependency order: states look up parameters, and transitions look up
    // both, so parameters must come first and transitions last.
    auto c = std::make_shared<AnimatorController>();
    auto fail = [&](const std::string& why) { return std::runtime_error(origin + ": " + why); };
    try {
        for (const auto& p : j.value("parameters", nlohmann::json::array())) {
            std::string type = p.value("type", "float");
            // An unrecognised type falls through to Float here, but the check below throws before
            // the parameter is stored.
            ParameterType t = type == "bool"      ? ParameterType::Bool
                              : type == "trigger" ? ParameterType::Trigger
                                                  : ParameterType::Float;
            if (type != "bool" && type != "trigger" && type != "float")
                throw fail("unknown parameter type '" + type + "'");
            c->parameters.push_back({p.at("name").get<std::string>(), t, p.value("default", 0.0f)});
        }
        for (const auto& s : j.at("states")) {
            State state{
                s.at("name").get<std::string>(), {}, s.value("blend", std::string()), s.value("speed", 1.0f)};
            // A "clip" becomes the first motion at threshold 0. If "motions" is also given, its
            // entries follow and must have thresholds of at least 0 to pass the order check.
            if (s.contains("clip"))
                state.motions.push_back({model::RequireClip(s["clip"].get<std::string>()), 0.0f, 1.0f});
            for (const auto& m : s.value("motions", nlohmann::json::array()))
                state.motions.push_back(
                    {model::RequireClip(m.at("clip").get<std::string>()), m.value("threshold", 0.0f), 0.0f});
            if (state.motions.empty()) throw fail("state '" + state.name + "' has no clip");
            if (!state.blendParameter.empty() && c->FindParameter(state.blendParameter) < 0)
                throw fail("state '" + state.name + "' blends by an unknown parameter");
            // Equal neighbours pass: 0, 2, 2 is accepted, while 0, 3, 2 throws.
            for (size_t i = 1; i < state.motions.size(); ++i)
                if (state.motions[i].threshold < state.motions[i - 1].threshold)
                    throw fail("state '" + state.name + "' has thresholds out of order");
            // Entries from "motions" start at weight 0, so this gives the first clip the full
            // weight until blending sets others.
            state.motions.front().weight = 1.0f;
            c->states.push_back(std::move(state));
        }
        c->initial = c->FindState(j.value("initial", c->states.front().name));
        if (c->initial < 0) throw fail("unknown initial state");
        for (const auto& t : j.value("transitions", nlohmann::json::array())) {
            Transition tr;
            std::string from = t.value("from", "Any");
            // "Any" is reserved as a source: a state with that name could be a target, but "from"
            // would still mean every state.
            tr.from = from == "Any" ? -1 : c->FindState(from);
            tr.to = c->FindState(t.at("to").get<std::string>());
            if ((from != "Any" && tr.from < 0) || tr.to < 0)
                throw fail("a transition names an unknown state");
            tr.fade = t.value("fade", 0.25f);
            tr.exitTime = t.value("exitTime", -1.0f);
            for (const auto& cond : t.value("conditions", nlohmann::json::array())) {
                Condition k;
                k.parameter = c->FindParameter(cond.at(0).get<std::string>());
                if (k.parameter < 0) throw fail("a condition names an unknown parameter");
                // A lone parameter name keeps the default IsSet test.
                if (cond.size() >= 2) {
                    std::string op = cond.at(1).get<std::string>();
                    if (op == "not")
                        k.op = Condition::Op::IsNotSet;
                    else if (op == ">")
                        k.op = Condition::Op::Greater;
                    else if (op == "<")
                        k.op = Condition::Op::Less;
                    else
                        throw fail("unknown condition '" + op + "'");
                    // A comparison without its number makes at(2) throw, which is reported as a
                    // malformed controller.
                    if (op != "not") k.threshold = cond.at(2).get<float>();
                }
                tr.conditions.push_back(k);
            }
            c->transitions.push_back(std::move(tr));
        }
    } catch (const nlohmann::json::exception& e) {
        throw fail(std::string("malformed controller: ") + e.what());
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view contentPath) {
    return FromJson(Resources::RequireJson(contentPath), std::string(contentPath));
}

ControllerRuntime::ControllerRuntime(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    // values_ runs parallel to the controller's parameters, so one index serves both.
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
}

// Every type is stored as a float, with nonzero meaning set for bools and triggers. Unknown names
// are ignored.
void ControllerRuntime::Set(std::string_view parameter, float value) {
    int i = controller_->FindParameter(parameter);
    if (i >= 0) values_[i] = value;
}

float ControllerRuntime::Get(std::string_view parameter) const {
    int i = controller_->FindParameter(parameter);
    return i >= 0 ? values_[i] : 0.0f;
}

std::string ControllerRuntime::CurrentName() const {
    return current_ >= 0 ? controller_->states[current_].name : std::string();
}

// All tests must pass. A transition with no conditions and a negative exitTime holds as soon as
// its source matches. One that names its source explicitly may lead back to the same state and
// restart it.
bool ControllerRuntime::Holds(const AnimatorController::Transition& t, Animator&) const {
    if (t.from >= 0 && t.from != current_) return false;
    if (t.from < 0 && t.to == current_) return false;  // "any" never re-enters the state it is in
    // With exitTime 1, a play at normalised time 0.8 waits and one at 1.0 passes. If the play has
    // been dropped, the transition cannot hold.
    if (t.exitTime >= 0.0f && (!playing_ || playing_.NormalizedTime() < t.exitTime)) return false;
    for (const auto& c : t.conditions) {
        float v = values_[c.parameter];
        using Op = AnimatorController::Condition::Op;
        bool ok = c.op == Op::IsSet      ? v != 0.0f
                  : c.op == Op::IsNotSet ? v == 0.0f
                  : c.op == Op::Greater  ? v > c.threshold
                                         : v < c.threshold;
        if (!ok) return false;
    }
    return true;
}

void ControllerRuntime::Enter(Animator& animator, int state, float fade) {
    const auto& s = controller_->states[state];
    // This is the animation Transition that Play takes, not the controller's nested type. It
    // carries the first motion's clip, and the full motion list is passed separately below.
    Transition t = Transition::Of(s.motions.front().clip, fade, s.speed, StartMode::Restart);
    if (s.motions.size() > 1 || !s.blendParameter.empty()) t.events = {};
    playing_ = animator.PlayMotions(s.motions, t, 0, s.blendParameter);
    current_ = state;
}

// At most one state is entered per call, so file order sets priority. The first call tests no
// transitions, so a trigger set before it stays set for the next.
void ControllerRuntime::Update(Animator& animator) {
    if (current_ < 0) {
        Enter(animator, controller_->initial, 0.0f);
        return;
    }
    for (const auto& t : controller_->transitions) {
        if (!Holds(t, animator)) continue;
        // Only the triggers named by the chosen transition are cleared. Without this, the same
        // trigger could fire again on the next update.
        for (const auto& c : t.conditions)
            if (controller_->parameters[c.parameter].type == AnimatorController::ParameterType::Trigger)
                values_[c.parameter] = 0.0f;
        Enter(animator, t.to, t.fade);
        return;
    }
}

}  // namespace engine::anim
