#pragma once
// A tester's shortcut through a level: kills the entity the character is walking to, so the walk
// goes on to the next one. Behind the "K" hot key and the autoplay's --debug-kill.
namespace rumpus::gameplay::world {

class IDebugKill {
  public:
    virtual ~IDebugKill() = default;
    // False when there is no live target, or it takes no hit just now (it was hit a moment ago).
    virtual bool KillTarget() = 0;
};

}  // namespace rumpus::gameplay::world
