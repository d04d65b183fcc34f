#pragma once
// Debug keyboard actions: a key (by its SDL name, "C", "F5") runs an action in the frame it goes
// down. For testers at a desktop; a phone has no keyboard, so nothing of the game depends on it.
#include <functional>
#include <string>

namespace rumpus::input {

class IDebugHotKeys {
  public:
    virtual ~IDebugHotKeys() = default;
    // A key has one action: registering it again replaces the earlier one (with a warning).
    virtual void Register(std::string key, std::string description, std::function<void()> action) = 0;
};

}  // namespace rumpus::input
