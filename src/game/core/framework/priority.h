#pragma once
#include <cstdint>

namespace rumpus::core {

// Installers run smallest value first.
enum class Priority : int32_t { Highest = 5, High = 10, Simple = 100, Low = 1000 };

// The builds a module is active in (flags).
enum class BuildType : int32_t { Debug = 1, Release = 2, Any = 3 };

constexpr bool Includes(BuildType set, BuildType build) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(build)) != 0;
}

// The build this program is: NDEBUG builds are release builds.
constexpr BuildType CurrentBuildType() {
#ifdef NDEBUG
    return BuildType::Release;
#else
    return BuildType::Debug;
#endif
}

}  // namespace rumpus::core
