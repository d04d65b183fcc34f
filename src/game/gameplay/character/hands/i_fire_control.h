#pragma once
// Firing the character's gun from outside the HUD: the debug fire key and the autoplayer.
namespace rumpus::gameplay::hands {

class IFireControl {
  public:
    virtual ~IFireControl() = default;
    // True while the level's character holds a gun that can shoot now.
    virtual bool CanFire() const = 0;
    // One pull of the trigger (the character counts the shot); nothing without a gun.
    virtual void Fire() = 0;
};

}  // namespace rumpus::gameplay::hands
