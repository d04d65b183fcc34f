#pragma once
// Builds a state machine's graph from its data: an inactive child object per state, named by its
// id, carrying the state's component, its transitions in listed order and the rules they ask.
// Errors are FieldErrors naming the state, which the loader prefixes with the template's path.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"

namespace rumpus::gameplay::world::enemies {

class Enemy;
class Rule;
class State;
class StateMachine;

class MachineGraph {
  public:
    using StateFactory = std::function<State&(engine::GameObject&)>;
    using RuleFactory = std::function<Rule&(engine::GameObject&)>;
    static const std::map<std::string, StateFactory>& StateKinds();
    static const std::map<std::string, RuleFactory>& RuleKinds();

    MachineGraph(StateMachine& machine, engine::LoadContext& ctx);
    void Build(const nlohmann::json& fields);

    StateMachine& Machine() const { return machine_; }
    Enemy& GetEnemy() const { return *enemy_; }
    engine::LoadContext& Context() const { return ctx_; }
    // The state being configured: the default for rules that name a state.
    State& Owner() const { return *owner_; }
    // The state of that id; an unknown id is an error naming it.
    State& RequireState(const std::string& id) const;
    // A state named by params[key], or the state being configured when the key is absent.
    State& StateParam(const nlohmann::json& params, const char* key) const;
    // A rule from {"kind", ...params}, on the object of the state being configured.
    Rule& MakeRule(const nlohmann::json& desc);
    // The component T on the object named by params[key] (below the enemy first, else from the
    // file's roots), or the first T below the enemy when the key is absent; none is an error.
    template <typename T>
    T& ComponentParam(const nlohmann::json& params, const char* key) const {
        auto* found = FindComponent(
            params, key, [](engine::GameObject& o) -> engine::Component* { return o.GetComponent<T>(); });
        if (!found)
            if (auto* below = FirstBelowEnemy(
                    [](engine::GameObject& o) -> engine::Component* {
                        return o.GetComponentInChildren<T>(true);
                    },
                    params, key))
                found = below;
        if (!found) throw engine::FieldError(std::string("no component for \"") + key + "\"");
        return static_cast<T&>(*found);
    }

  private:
    using Lookup = engine::Component* (*)(engine::GameObject&);
    engine::Component* FindComponent(const nlohmann::json& params, const char* key, Lookup lookup) const;
    engine::Component* FirstBelowEnemy(Lookup lookup, const nlohmann::json& params, const char* key) const;
    State& MakeState(const nlohmann::json& desc);
    void Configure(State& state, const nlohmann::json& desc);

    StateMachine& machine_;
    engine::LoadContext& ctx_;
    Enemy* enemy_ = nullptr;
    State* owner_ = nullptr;
};

}  // namespace rumpus::gameplay::world::enemies
