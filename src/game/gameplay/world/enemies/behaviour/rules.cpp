/*
 * Rules whose answer depends on what happened earlier: time passed, evaluations counted, a hit
 * taken or a volume entered. Configure subscribes most of them to an event that sets or resets
 * their memory, and IsValid reads it when the machine asks. Since listeners capture the rule,
 * those on states and the machine are removed in OnDestroy. Rules that wrap another build it
 * through MachineGraph::MakeRule and ask it directly.
 */
#include "game/gameplay/world/enemies/behaviour/rules.h"

#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {

void WaitRule::Configure(const nlohmann::json& params, MachineGraph& graph) {
    Rule::Configure(params, graph);
    engine::ReadField(params, "waitTime", waitTime);
    State& state = graph.StateParam(params, "state");
    state_ = &state;
    // Entry resets the timer, while Update adds to it only when this rule's object is active. With
    // waitTime 2 and frames of 0.5 seconds, four frames give 2.0, which is not enough; the fifth
    // gives 2.5 and the rule holds.
    listener_ = state.OnEnter().AddListener([this] { timer_ = 0.0; }, 0, "WaitRule");
}

void WaitRule::Update() { timer_ += engine::Time::DeltaTime(); }

void WaitRule::OnDestroy() {
    if (state_) state_->OnEnter().RemoveListener(listener_);
}

void WaitWithProbabilityRule::Configure(const nlohmann::json& params, MachineGraph& graph) {
    Rule::Configure(params, graph);
    engine::ReadField(params, "probability", probability);
    // The negated form also rejects NaN, which fails both comparisons.
    if (!(probability >= 0.0f && probability <= 1.0f))
        throw engine::FieldError("probability must be in [0, 1]");
    auto it = params.find("waitRule");
    if (it == params.end()) throw engine::FieldError("WaitWithProbabilityRule needs a \"waitRule\"");
    waitRule_ = &graph.MakeRule(*it);
    // IsValid needs only the Rule interface; the cast restricts which kinds the data may name
    // here.
    if (!dynamic_cast<WaitRule*>(waitRule_)) throw engine::FieldError("\"waitRule\" must be a WaitRule");
}

bool WaitWithProbabilityRule::IsValid() {
    if (!waitRule_->IsValid()) return false;
    // Drawn only once the wait is over, then again at each evaluation, so the chance builds up
    // over frames. With probability 0.5 and a uniform draw, three evaluations all fail with a
    // chance of 0.5 × 0.5 × 0.5 = 0.125.
    return engine::Random::Value() <= probability;
}

void MultipleMoveRule::Configure(const nlohmann::json& params, MachineGraph& graph) {
    Rule::Configure(params, graph);
    engine::ReadField(params, "numberOfMoves", numberOfMoves);
    auto it = params.find("rule");
    if (it == params.end()) throw engine::FieldError("MultipleMoveRule needs an inner \"rule\"");
    inner_ = &graph.MakeRule(*it);
    State& state = graph.StateParam(params, "state");
    state_ = &state;
    listener_ = state.OnEnter().AddListener([this] { count_ = 0; }, 0, "MultipleMoveRule");
}

bool MultipleMoveRule::IsValid() {
    // Asking this rule changes it: an inner rule that holds for three evaluations in a row adds 3.
    // With numberOfMoves 2 and inner answers true, false, true, the count goes 1, 1, 2 and the
    // rule holds at the third. It then stays valid until the state is entered again.
    if (inner_->IsValid()) ++count_;
    return count_ >= numberOfMoves;
}

void MultipleMoveRule::OnDestroy() {
    if (state_) state_->OnEnter().RemoveListener(listener_);
}

void DamagedRule::Configure(const nlohmann::json& params, MachineGraph& graph) {
    Rule::Configure(params, graph);
    machine_ = &graph.Machine();
    // GetEnemy works here only because Rule::Configure has already stored the enemy.
    auto* entity = GetEnemy()->GetComponent<character::Entity>();
    if (!entity) throw engine::FieldError("DamagedRule: the enemy has no Entity");
    hit_ = entity->OnHit().AddListener([this](const character::HitInfo&) { latched_ = true; });
    // The machine raises this after the new state has been entered, so a hit taken during the old
    // state, or while entering the new one, is forgotten.
    changed_ = machine_->OnStateChanged().AddListener([this](State&) { latched_ = false; }, 0, "DamagedRule");
}

void DamagedRule::OnDestroy() {
    hit_.Disconnect();
    if (machine_) machine_->OnStateChanged().RemoveListener(changed_);
}

void TriggerEnteredRule::Configure(const nlohmann::json& params, MachineGraph& graph) {
    Rule::Configure(params, graph);
    auto it = params.find("source");
    if (it == params.end()) throw engine::FieldError("TriggerEnteredRule needs a \"source\"");
    auto& object = graph.Context().Require(it->get<std::string>());
    source_ = object.GetComponent<core::TriggerSource>();
    if (!source_) throw engine::FieldError("'" + object.Name() + "' has no TriggerSource");
}

void TriggerEnteredRule::Start() {
    auto* source = source_.Get();
    if (!source) return;
    // The source relays to one function: keep whoever listened before.
    engine::Ref<TriggerEnteredRule> self(this);
    // The function stays on the source even if this rule is destroyed, so it captures a Ref and
    // tests it instead of using `this`. The earlier listener is called first and still runs when
    // the rule is gone.
    source->OnEnter = [previous = source->OnEnter, self](engine::physics::Collider& other) {
        if (previous) previous(other);
        if (auto* rule = self.Get()) rule->latched_ = true;
    };
}

}  // namespace rumpus::gameplay::world::enemies
