#pragma once
// Small helpers shared across the game.
#include <functional>
#include <optional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/random.h"

namespace rumpus::core {

// Waits one frame on the component (dies with it), then calls the action.
void ExecuteInNextFrame(engine::RoutineRunner& routines, engine::Component& component,
                        std::function<void()> action);

// A uniformly drawn element, or nothing for an empty list.
template <typename T>
std::optional<T> RandomElement(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// A new list in random order (Fisher-Yates); the input is not changed.
template <typename T>
std::vector<T> Shuffle(const std::vector<T>& sequence) {
    std::vector<T> list = sequence;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        int j = engine::Random::Range(i, count);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
    return list;
}

}  // namespace rumpus::core
