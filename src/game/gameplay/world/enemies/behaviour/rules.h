#pragma once
// The rules that ask the enemy one question each, and the rules made for the ninja: waiting,
// counting moves, latching a hit.
#include <functional>

#include "engine/core/event.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world::enemies {

// MoveRule, StopRule, TargetNearRule, VisibleRule, NotVisibleRule, PointReachedRule, ValidRule:
// one query of the enemy, chosen by kind.
class EnemyQueryRule : public Rule {
  public:
    using Query = std::function<bool(const Enemy&)>;
    void SetQuery(Query query) { query_ = std::move(query); }
    bool IsValid() override { return query_(*GetEnemy()); }

  private:
    Query query_;
};

// Fields: "state" (id, default its own), "waitTime" (seconds, 0). Valid once the time spent with
// its object active since the last entry of `state` is strictly above waitTime.
class WaitRule : public Rule {
  public:
    float waitTime = 0.0f;
    bool IsValid() override { return timer_ > waitTime; }
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Ref<State> state_;
    uint64_t listener_ = 0;
    double timer_ = 0.0;
};

// Fields: "waitRule" (a WaitRule description), "probability" (0 to 1). Draws at every evaluation.
class WaitWithProbabilityRule : public Rule {
  public:
    float probability = 1.0f;
    bool IsValid() override;
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  private:
    Rule* waitRule_ = nullptr;
};

// Fields: "state" (id, default its own), "rule" (inner rule), "numberOfMoves" (1). Counts the
// evaluations in which the inner rule held since the last entry of `state`.
class MultipleMoveRule : public Rule {
  public:
    int numberOfMoves = 1;
    bool IsValid() override;
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void OnDestroy() override;

  private:
    engine::Ref<State> state_;
    Rule* inner_ = nullptr;
    uint64_t listener_ = 0;
    int count_ = 0;
};

// Latched by every hit on the enemy's entity, released by every state change of the machine.
class DamagedRule : public Rule {
  public:
    bool IsValid() override { return latched_; }
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void OnDestroy() override;

  private:
    engine::Ref<StateMachine> machine_;
    ioc::ScopedConnection hit_;
    uint64_t changed_ = 0;
    bool latched_ = false;
};

// Fields: "source" (path of an object with a TriggerSource). Latched for good by the first
// collider entering the source's volume once the rule has started.
class TriggerEnteredRule : public Rule {
  public:
    bool IsValid() override { return latched_; }
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void Start() override;

  private:
    engine::Ref<core::TriggerSource> source_;
    bool latched_ = false;
};

}  // namespace rumpus::gameplay::world::enemies
