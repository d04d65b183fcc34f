#include "game/levels/level_order.h"

#include <fmt/format.h>

#include "engine/core/random.h"

namespace rumpus::levels {

namespace {

// A start number is a 1-based position in the main list.
void RequireStart(const char* name, int32_t start, int32_t mainCount) {
    if (start < 1 || start > mainCount) {
        throw LevelOrderError(
            fmt::format("{} is {}, but it must lie in 1 to {} (the main levels)", name, start, mainCount));
    }
}

}  // namespace

LevelOrder::LevelOrder() : LevelOrder([](int32_t lo, int32_t hi) { return engine::Random::Range(lo, hi); }) {}

LevelOrder::LevelOrder(RandomRange random) : random_(std::move(random)) {}

OrderedLevel LevelOrder::GetLevelOrder(const StraightLevelsOrder& order, int32_t levelNumber) {
    if (auto found = cache_.find(levelNumber); found != cache_.end()) return found->second;
    OrderedLevel entry = Compute(order, levelNumber);
    cache_.emplace(levelNumber, entry);
    return entry;
}

OrderedLevel LevelOrder::Compute(const StraightLevelsOrder& order, int32_t levelNumber) const {
    if (levelNumber < 1) throw LevelOrderError(fmt::format("Level number {} is below 1", levelNumber));
    const auto& tutorial = order.TutorialLevelsOrder;
    const auto& main = order.MainLevelsOrder;
    // 64-bit: the player's number may be near the top of its range while positions are derived from it.
    const int64_t i = int64_t{levelNumber} - 1;
    const auto tutorialCount = static_cast<int64_t>(tutorial.size());
    if (i < tutorialCount) return {tutorial[static_cast<size_t>(i)], levelNumber, LevelType::Tutorial, 1};

    const int64_t j = i - tutorialCount;
    const auto mainCount = static_cast<int32_t>(main.size());
    if (mainCount == 0) {
        throw LevelOrderError(
            fmt::format("Level number {} is past the {} tutorial levels and there are no main levels",
                        levelNumber, tutorialCount));
    }
    if (j < mainCount) return {main[static_cast<size_t>(j)], static_cast<int32_t>(j + 1), LevelType::Main, 1};
    if (!order.CyclingEnabled) return {main.back(), mainCount, LevelType::Main, 1};

    if (order.RandomEnabled) {
        RequireStart("RandomStartNumber", order.RandomStartNumber, mainCount);
        // The upper bound is the list's size, so the last main level can be picked too.
        const int32_t k = random_(order.RandomStartNumber - 1, mainCount);
        if (k < order.RandomStartNumber - 1 || k >= mainCount)
            throw LevelOrderError(fmt::format("The random pick {} is outside the main levels", k));
        return {main[static_cast<size_t>(k)], k + 1, LevelType::Randomized, 1};
    }

    RequireStart("CyclingStartNumber", order.CyclingStartNumber, mainCount);
    const int64_t start = order.CyclingStartNumber;
    const int64_t loopLength = mainCount - start + 1;
    const int64_t r = (j - mainCount) % loopLength;
    // The pass is counted from the start of the main list, not of the looping part, so the loop
    // counter steps in the middle of a pass when the loop does not start at the first main level.
    const auto loop = static_cast<int32_t>(j / loopLength + 1);
    return {main[static_cast<size_t>(r + start - 1)], static_cast<int32_t>(r + start), LevelType::Looped,
            loop};
}

}  // namespace rumpus::levels
