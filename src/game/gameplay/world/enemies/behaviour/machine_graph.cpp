/*
 * Turns a machine's JSON into state objects and linked transitions in two passes: MakeState
 * creates all the states, then Configure reads their parameters and builds their rules. The second
 * pass can resolve any id because the first has finished. While one state is configured, owner_
 * points to it; rules are placed on its object and use it as their default state. Errors raised in
 * that pass are wrapped with the state's id on the way out.
 */
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {
namespace {

// Returns a reference into desc, so the description must outlive its use. The `where` text opens
// the message, as in: machine: no "states".
const nlohmann::json& RequireKey(const nlohmann::json& desc, const char* key, const std::string& where) {
    auto it = desc.find(key);
    if (it == desc.end()) throw engine::FieldError(where + ": no \"" + key + "\"");
    return *it;
}

std::string StateWhere(const std::string& id) { return "state '" + id + "'"; }

}  // namespace

// enemy_ stays null until Build has found the enemy, and GetEnemy dereferences it, so nothing may
// ask for it earlier.
MachineGraph::MachineGraph(StateMachine& machine, engine::LoadContext& ctx) : machine_(machine), ctx_(ctx) {}

void MachineGraph::Build(const nlohmann::json& fields) {
    if (machine_.GetGameObject().GetComponent<Enemy>())
        throw engine::FieldError(
            "the state machine must sit below the enemy's root, not on it "
            "(stopping it at death would hide the body)");
    enemy_ = machine_.GetComponentInParent<Enemy>();
    if (!enemy_) throw engine::FieldError("the state machine is not under an enemy");
    const auto& states = RequireKey(fields, "states", "machine");
    if (!states.is_array() || states.empty()) throw engine::FieldError("machine: \"states\" must be a list");
    // Every state exists before any is configured, so transitions and rules may name later ones.
    for (const auto& desc : states) MakeState(desc);
    // Index i pairs a state with its description because MakeState appends exactly one state per
    // entry or throws. This relies on states_ being empty when Build begins.
    for (size_t i = 0; i < states.size(); ++i) Configure(*machine_.states_[i], states[i]);
    machine_.initial_ = &RequireState(RequireKey(fields, "initial", "machine").get<std::string>());
}

State& MachineGraph::MakeState(const nlohmann::json& desc) {
    if (!desc.is_object()) throw engine::FieldError("machine: a state must be an object");
    const auto id = RequireKey(desc, "id", "a state").get<std::string>();
    // Find returns the first match, so a repeated id would leave the later state unreachable by
    // name. Only states already made are searched, so the second use is the one reported.
    if (machine_.Find(id)) throw engine::FieldError(StateWhere(id) + ": the id is used twice");
    const auto kind = RequireKey(desc, "kind", StateWhere(id)).get<std::string>();
    auto factory = StateKinds().find(kind);
    if (factory == StateKinds().end())
        throw engine::FieldError(StateWhere(id) + ": unknown state kind '" + kind + "'");
    auto& object = engine::GameObject::Create(id, &machine_.GetTransform());
    // Made inactive before the component is added, so the state does not run until Init or Switch
    // activates its object.
    object.SetActive(false);
    State& state = factory->second(object);
    state.id_ = id;
    machine_.states_.push_back(&state);
    return state;
}

void MachineGraph::Configure(State& state, const nlohmann::json& desc) {
    // Must be set before the state or its rules are configured: Owner, StateParam and MakeRule all
    // read it.
    owner_ = &state;
    try {
        state.Configure(desc, *this);
        if (auto it = desc.find("transitions"); it != desc.end()) {
            for (const auto& t : *it) {
                Rule& rule = MakeRule(RequireKey(t, "rule", "a transition"));
                State& to = RequireState(RequireKey(t, "to", "a transition").get<std::string>());
                auto& transition = state.GetGameObject().AddComponent<Transition>();
                transition.Set(rule, to);
                // Appended in listed order, which is the priority HasTransition follows: if the
                // first and second rules both hold, the first one's target is taken.
                state.transitions_.push_back(&transition);
            }
        }
    } catch (const engine::FieldError& e) {
        // Adds the state's id to the inner message. For a transition from 'idle' to an unknown
        // 'run', RequireState throws "no state 'run'", and this makes it "state 'idle': no state
        // 'run'".
        throw engine::FieldError(StateWhere(state.StateId()) + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong JSON type, such as a number for "to", throws the library's own
        // exception; it is turned into a FieldError here so that it also names the state.
        throw engine::FieldError(StateWhere(state.StateId()) + ": " + e.what());
    }
    owner_ = nullptr;
}

Rule& MachineGraph::MakeRule(const nlohmann::json& desc) {
    if (!desc.is_object()) throw engine::FieldError("a rule must be an object");
    const auto kind = RequireKey(desc, "kind", "a rule").get<std::string>();
    auto factory = RuleKinds().find(kind);
    if (factory == RuleKinds().end()) throw engine::FieldError("unknown rule kind '" + kind + "'");
    // The rule lives on the owner state's object, so its Update runs only while that state is
    // current. Rules that hold an inner rule call MakeRule again from their Configure, which puts
    // the inner one on the same object.
    Rule& rule = factory->second(owner_->GetGameObject());
    rule.Configure(desc, *this);
    return rule;
}

engine::Component* MachineGraph::FindComponent(const nlohmann::json& params, const char* key,
                                               Lookup lookup) const {
    auto it = params.find(key);
    // Null means only that the key is absent. A path whose object lacks the component throws
    // below, so a wrong path is never replaced by the default.
    if (it == params.end()) return nullptr;
    const auto path = it->get<std::string>();
    auto* below = enemy_->GetTransform().Find(path);
    auto& object = below ? below->GetGameObject() : ctx_.Require(path);
    auto* found = lookup(object);
    if (!found)
        throw engine::FieldError("\"" + std::string(key) + "\": '" + path + "' has no such component");
    return found;
}

engine::Component* MachineGraph::FirstBelowEnemy(Lookup lookup, const nlohmann::json& params,
                                                 const char* key) const {
    return params.contains(key) ? nullptr : lookup(enemy_->GetGameObject());
}

State& MachineGraph::RequireState(const std::string& id) const {
    if (auto* s = machine_.Find(id)) return *s;
    throw engine::FieldError("no state '" + id + "'");
}

State& MachineGraph::StateParam(const nlohmann::json& params, const char* key) const {
    auto it = params.find(key);
    // The default is the state being configured, so a rule that names no state follows the one
    // whose transition it guards.
    return it == params.end() ? Owner() : RequireState(it->get<std::string>());
}

}  // namespace rumpus::gameplay::world::enemies
