/*
 * Runs the graph that Load builds through MachineGraph. Init must be called to enter the initial
 * state; after that, each Update asks the current state for a transition and switches if one is
 * found. Init, Switch and Stop keep current_ and the active state object in step.
 */
#include "game/gameplay/world/enemies/behaviour/state_machine.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"

namespace rumpus::gameplay::world::enemies {

void Rule::Configure(const nlohmann::json&, MachineGraph& graph) { enemy_ = &graph.GetEnemy(); }

void State::Configure(const nlohmann::json&, MachineGraph& graph) { enemy_ = &graph.GetEnemy(); }

Enemy& State::RequireEnemy() const {
    if (!enemy_) throw engine::FieldError("state '" + id_ + "' is not under an enemy");
    return *enemy_;
}

void State::Enter() {
    // Listeners run before DoEnter, so rules that reset on entry are already cleared when the
    // state's own work begins.
    onEnter_.Raise("State::OnEnter");
    DoEnter();
}

void State::Exit() {
    onExit_.Raise("State::OnExit");
    DoExit();
}

bool State::HasTransition(State*& next) {
    for (auto* t : transitions_) {
        if (t->GetRule()->IsValid()) {
            next = t->To();
            return true;
        }
    }
    return false;
}

State* StateMachine::Find(const std::string& id) const {
    for (auto* s : states_)
        if (s->StateId() == id) return s;
    return nullptr;
}

void StateMachine::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    MachineGraph(*this, ctx).Build(fields);
}

void StateMachine::Init() {
    // Without an initial state current_ stays null, and Update does nothing.
    if (!initial_) return;
    current_ = initial_;
    current_->GetGameObject().SetActive(true);
    current_->Enter();
}

void StateMachine::Update() {
    if (!current_) return;
    State* next = nullptr;
    if (!current_->HasTransition(next) || !next) return;
    Switch(*next);
    // Raised after the switch, so listeners find Current already set to the new state.
    stateChanged_.Raise("StateMachine::OnStateChanged", *next);
}

void StateMachine::Switch(State& next) {
    // Exit runs while the old object is still active, and the new object is activated before
    // Enter. A transition back to the same state goes through the whole sequence, so its entry
    // listeners fire again.
    current_->Exit();
    current_->GetGameObject().SetActive(false);
    current_ = &next;
    current_->GetGameObject().SetActive(true);
    current_->Enter();
}

void StateMachine::Stop() {
    // With no current state, a repeated Stop exits nothing twice.
    if (current_) {
        current_->Exit();
        current_->GetGameObject().SetActive(false);
        current_ = nullptr;
    }
    GetGameObject().SetActive(false);
}

}  // namespace rumpus::gameplay::world::enemies
