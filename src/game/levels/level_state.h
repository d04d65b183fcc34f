/*
 * Defines the states a level passes through, their printable names and the interface for reading
 * the state and following its changes. IsEnding covers the two states where an end has begun,
 * IsEnded the two where it is final, and no state satisfies both.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/enum_names.h"
#include "ioc/connection.h"

namespace rumpus::levels {

// Flag values, one at a time in use.
enum class LevelState : int32_t {
    // None has a bit of its own, so a zero value matches no state.
    None = 1,
    Preparing = 2,
    Prepared = 4,
    Started = 8,
    Completing = 16,
    Failing = 32,
    Completed = 64,
    Failed = 128,
};

constexpr bool IsEnding(LevelState state) {
    return state == LevelState::Completing || state == LevelState::Failing;
}
constexpr bool IsEnded(LevelState state) {
    return state == LevelState::Completed || state == LevelState::Failed;
}

}  // namespace rumpus::levels

// Placed at global scope because a template of the engine namespace cannot be specialized inside
// rumpus::levels.
template <>
struct engine::EnumNames<rumpus::levels::LevelState> {
    using S = rumpus::levels::LevelState;
    // The table is written by hand, so a new state needs an entry here too.
    static constexpr std::pair<S, std::string_view> members[] = {
        {S::None, "None"},           {S::Preparing, "Preparing"},   {S::Prepared, "Prepared"},
        {S::Started, "Started"},     {S::Completing, "Completing"}, {S::Failing, "Failing"},
        {S::Completed, "Completed"}, {S::Failed, "Failed"},
    };
};

namespace rumpus::levels {

class ILevelStateProvider {
  public:
    using StateChanged = std::function<void(LevelState oldState, LevelState newState)>;
    virtual ~ILevelStateProvider() = default;
    virtual LevelState CurrentState() const = 0;
    // Called after every real change; the listener goes with the returned connection.
    [[nodiscard]] virtual ioc::ScopedConnection AddStateChanged(StateChanged listener) = 0;
};

}  // namespace rumpus::levels
