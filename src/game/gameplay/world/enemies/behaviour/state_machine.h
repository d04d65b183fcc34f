#pragma once
// An enemy's behaviour: states on objects of their own under the machine, each with an ordered
// list of transitions guarded by rules. Only the current state's object is active, so whatever
// else sits on a state's object runs only while that state is current. At most one transition
// fires per frame: the first valid rule in listed order wins, and rules after it are not asked.
// Fields (JSON): {"initial": id, "states": [{"id", "kind", ...params,
//                 "transitions": [{"rule": {"kind", ...params}, "to": id}]}]}
// The graph is built when the template loads; unknown kinds and ids are load errors.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace rumpus::gameplay::world::enemies {

class Enemy;
class State;
class StateMachine;
class MachineGraph;

class Rule : public engine::Component {
  public:
    virtual bool IsValid() = 0;
    // Reads the rule's parameters once every state of the graph exists.
    virtual void Configure(const nlohmann::json& params, MachineGraph& graph);
    Enemy* GetEnemy() const { return enemy_; }

  private:
    Enemy* enemy_ = nullptr;
};

class Transition : public engine::Component {
  public:
    Rule* GetRule() const { return rule_; }
    State* To() const { return to_; }
    void Set(Rule& rule, State& to) {
        rule_ = &rule;
        to_ = &to;
    }

  private:
    Rule* rule_ = nullptr;
    State* to_ = nullptr;
};

class State : public engine::Component {
  public:
    engine::Event<>& OnEnter() { return onEnter_; }
    engine::Event<>& OnExit() { return onExit_; }
    const std::string& StateId() const { return id_; }
    Enemy* GetEnemy() const { return enemy_; }

    // Raise OnEnter / OnExit, then do the state's own work.
    void Enter();
    void Exit();
    virtual bool HasTransition(State*& next);
    virtual void Configure(const nlohmann::json& params, MachineGraph& graph);

  protected:
    virtual void DoEnter() {}
    virtual void DoExit() {}
    Enemy& RequireEnemy() const;

  private:
    friend class MachineGraph;
    std::string id_;
    Enemy* enemy_ = nullptr;
    std::vector<Transition*> transitions_;
    engine::Event<> onEnter_;
    engine::Event<> onExit_;
};

class StateMachine : public engine::Component {
  public:
    engine::Event<State&>& OnStateChanged() { return stateChanged_; }
    State* Current() const { return current_; }
    State* Initial() const { return initial_; }
    // The state of that id in this machine's graph, or nullptr.
    State* Find(const std::string& id) const;

    void Init();
    // Ends the behaviour for good: the current state exits and the machine's object goes inactive.
    void Stop();

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Update() override;

  private:
    friend class MachineGraph;
    void Switch(State& next);

    std::vector<State*> states_;
    State* initial_ = nullptr;
    State* current_ = nullptr;
    engine::Event<State&> stateChanged_;
};

}  // namespace rumpus::gameplay::world::enemies
