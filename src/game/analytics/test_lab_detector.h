#pragma once
// Test-lab devices report nothing: the flag is set once at load, before any platform registers.
#include <functional>
#include <optional>
#include <string>

namespace rumpus::analytics {

class TestLabDetector {
  public:
    // Reads a global system setting by name; nothing when the device has no such setting.
    using SettingSource = std::function<std::optional<std::string>(const std::string& name)>;

    static inline bool IsRunningInTestLab = false;

    // Asks the system for "firebase.test.lab"; an error leaves the flag and is passed on.
    static void Detect(const SettingSource& source);
    // A desktop has no such system setting: it is never a test lab.
    static void Detect();
};

}  // namespace rumpus::analytics
