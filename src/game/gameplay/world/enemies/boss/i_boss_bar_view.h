#pragma once
// The in-level HUD's boss health bar, as a boss sees it: shown with the boss's title, filled to
// a fraction of its health, faded out at its death.
#include <string>

namespace rumpus::gameplay::world::enemies {

class IBossBarView {
  public:
    virtual ~IBossBarView() = default;
    virtual void Show(const std::string& title) = 0;
    // value in [0, 1], animated over `seconds`.
    virtual void UpdateProgressTo(float value, float seconds) = 0;
    virtual void FadeOut(float seconds) = 0;
};

}  // namespace rumpus::gameplay::world::enemies
