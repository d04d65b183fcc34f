#pragma once
// The engine's random numbers: one seeded generator for the main thread (--seed makes runs
// repeatable).
#include <cstdint>

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
};

}  // namespace engine
