/*
 * Turns a comma-separated list of words into autoplay outcomes, in the order given, and throws at
 * the first word it does not know.
 */
#include "game/wiring/autoplay/autoplay_outcome.h"

#include <sstream>
#include <stdexcept>

namespace rumpus::wiring {

std::vector<AutoplayOutcome> ParseAutoplayOutcomes(const std::string& text) {
    std::vector<AutoplayOutcome> outcomes;
    std::stringstream words(text);
    // Words are matched exactly, so " fail" or the gap in "fail,,fail" throws; empty text gives an
    // empty list.
    for (std::string word; std::getline(words, word, ',');) {
        if (word == "complete")
            outcomes.push_back(AutoplayOutcome::Complete);
        else if (word == "fail")
            outcomes.push_back(AutoplayOutcome::Fail);
        else if (word == "restart")
            outcomes.push_back(AutoplayOutcome::RestartWhileLoading);
        else
            throw std::invalid_argument("'" + word +
                                        "' is not an autoplay outcome (complete, fail, restart)");
    }
    return outcomes;
}

}  // namespace rumpus::wiring
