#pragma once
#include <string>
#include <vector>

namespace rumpus::wiring {

// How the autoplayer ends a level: complete it, fail it, or restart it once while it is still
// loading (a tester's restart key) and then complete it.
enum class AutoplayOutcome { Complete, Fail, RestartWhileLoading };

// "complete,fail,restart" -> outcomes; std::invalid_argument naming the bad word.
std::vector<AutoplayOutcome> ParseAutoplayOutcomes(const std::string& text);

}  // namespace rumpus::wiring
