// The vocabulary of state and rule kinds a machine's data may name.
#include "engine/core/game_object.h"
#include "game/gameplay/world/enemies/behaviour/attack_rules.h"
#include "game/gameplay/world/enemies/behaviour/attack_states.h"
#include "game/gameplay/world/enemies/behaviour/machine_graph.h"
#include "game/gameplay/world/enemies/behaviour/rules.h"
#include "game/gameplay/world/enemies/behaviour/states.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/helicopter/helicopter_states.h"

namespace rumpus::gameplay::world::enemies {
namespace {

// T must derive from State, since the new component is returned as a State&.
// MachineGraph::MakeState calls the factory with an object it has already made inactive, and fills
// in the id and the parent machine's list itself.
template <typename T>
MachineGraph::StateFactory StateOf() {
    return [](engine::GameObject& o) -> State& { return o.AddComponent<T>(); };
}

template <typename T>
MachineGraph::RuleFactory RuleOf() {
    // Each call adds a new component, even when the object already carries a rule of the same
    // type. Two transitions of one state that both use a WaitRule therefore get separate timers.
    return [](engine::GameObject& o) -> Rule& { return o.AddComponent<T>(); };
}

// Lets several kinds share the EnemyQueryRule class and differ only in the function they hold. The
// query is captured by value, so the factory can be called long after Ask has returned.
MachineGraph::RuleFactory Ask(EnemyQueryRule::Query query) {
    return [query](engine::GameObject& o) -> Rule& {
        auto& rule = o.AddComponent<EnemyQueryRule>();
        // Set before the rule is handed back, because IsValid calls the query without testing it,
        // and an empty std::function throws when called.
        rule.SetQuery(query);
        return rule;
    };
}

}  // namespace

const std::map<std::string, MachineGraph::StateFactory>& MachineGraph::StateKinds() {
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are initialised. Later calls return the same map, which lets MakeState compare an
    // iterator from one call with end() from another. Keys are matched exactly, case included.
    static const std::map<std::string, StateFactory> kinds{
        {"State", StateOf<State>()},
        {"IdleState", StateOf<IdleState>()},
        {"MoveState", StateOf<MoveState>()},
        {"RandomMoveState", StateOf<RandomMoveState>()},
        {"JumpState", StateOf<JumpState>()},
        {"DamagedState", StateOf<DamagedState>()},
        {"KickState", StateOf<KickState>()},
        {"ThrowState", StateOf<ThrowState>()},
        {"WeaponAttackState", StateOf<WeaponAttackState>()},
        {"ChangeMaterialState", StateOf<ChangeMaterialState>()},
        {"HelicopterFireState", StateOf<HelicopterFireState>()},
        {"HelicopterMissileState", StateOf<HelicopterMissileState>()},
        {"HelicopterMoveUpState", StateOf<HelicopterMoveUpState>()},
        {"HelicopterRandomMoveState", StateOf<HelicopterRandomMoveState>()},
    };
    return kinds;
}

const std::map<std::string, MachineGraph::RuleFactory>& MachineGraph::RuleKinds() {
    // StopRule and TargetNearRule ask the same question under two names. ValidRule always holds,
    // so transitions listed after one that uses it are never reached.
    static const std::map<std::string, RuleFactory> kinds{
        {"MoveRule", Ask([](const Enemy& e) { return e.ShouldMove(); })},
        {"StopRule", Ask([](const Enemy& e) { return e.IsTargetWithinAttackRange(); })},
        {"TargetNearRule", Ask([](const Enemy& e) { return e.IsTargetWithinAttackRange(); })},
        {"VisibleRule", Ask([](const Enemy& e) { return e.IsTargetVisible(); })},
        {"NotVisibleRule", Ask([](const Enemy& e) { return !e.IsTargetVisible(); })},
        {"PointReachedRule", Ask([](const Enemy& e) { return e.IsPointReached(); })},
        {"ValidRule", Ask([](const Enemy&) { return true; })},
        {"WaitRule", RuleOf<WaitRule>()},
        {"WaitWithProbabilityRule", RuleOf<WaitWithProbabilityRule>()},
        {"MultipleMoveRule", RuleOf<MultipleMoveRule>()},
        {"DamagedRule", RuleOf<DamagedRule>()},
        {"TriggerEnteredRule", RuleOf<TriggerEnteredRule>()},
        {"WeaponAttackRule", RuleOf<WeaponAttackRule>()},
        {"WeaponAttackEndedRule", RuleOf<WeaponAttackEndedRule>()},
        {"WeaponAttackEndedIdleRule", RuleOf<WeaponAttackEndedIdleRule>()},
        {"AnimationEndRule", RuleOf<AnimationEndRule>()},
        {"MultipleThrowEndRule", RuleOf<MultipleThrowEndRule>()},
    };
    return kinds;
}

}  // namespace rumpus::gameplay::world::enemies
