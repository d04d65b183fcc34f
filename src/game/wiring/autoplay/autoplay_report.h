#pragma once
// The autoplayer's printed record: one line per level played, then the totals and the speed.
// Everything but the speed depends only on the run's seed and options, so two runs can be
// compared line by line.
#include <string>

namespace rumpus::wiring {

struct LevelResult {
    int number = 0;
    std::string id;  // with its kind: "main_01 (Main)"
    bool completed = false;
    // A tester's restart while the level was loading came first.
    bool restartedWhileLoading = false;
    double gameSeconds = 0.0;  // from the start of the level to its end, in game time
    int kills = 0;
    int attempt = 1;
};

std::string FormatLevelLine(const LevelResult& level);

class AutoplayTotals {
  public:
    void Add(const LevelResult& level);
    // homeLevel: the level the home screen shows at the end.
    std::string Format(int homeLevel) const;

  private:
    int completed_ = 0;
    int failed_ = 0;
    double gameSeconds_ = 0.0;
    int kills_ = 0;
};

std::string FormatSpeed(double gameSeconds, double realSeconds);

}  // namespace rumpus::wiring
