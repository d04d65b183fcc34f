#pragma once
// What the autoplayer sees of the level being played, as a player watching the screen would: a
// character on its way, whether its leg has something to kick, and where the walk is heading.
#include <string>

namespace rumpus::wiring {

class IPlayView {
  public:
    virtual ~IPlayView() = default;
    // A level with a character is placed.
    virtual bool HasCharacter() const = 0;
    // The leg has a target in reach and is ready for the next kick.
    virtual bool LegCanKickATarget() const = 0;
    // The character holds a gun and something stands in its line of fire.
    virtual bool GunHasATarget() const = 0;
    // Where the walk stands, for a report: the rails' target, the room, the character's position.
    virtual std::string Whereabouts() const = 0;
};

}  // namespace rumpus::wiring
