#pragma once
// Buttons whose being held turns taps away from the character: the fire button (a tap while
// shooting is not a kick) and the open-shop button (a tap reaching for the shop does not start
// the level). Their views bind these when they exist; unbound means never held.
namespace rumpus::input {

class IHeldButton {
  public:
    virtual ~IHeldButton() = default;
    virtual bool IsHeld() const = 0;
};

class IFireButton : public IHeldButton {};
class IOpenShopButton : public IHeldButton {};

}  // namespace rumpus::input
