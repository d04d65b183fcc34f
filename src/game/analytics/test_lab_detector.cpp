/*
 * Turns one device setting into the test-lab flag: only the exact text "true" gives true, and a
 * missing setting gives false.
 */
#include "game/analytics/test_lab_detector.h"

#include "engine/log/log.h"

namespace rumpus::analytics {

void TestLabDetector::Detect(const SettingSource& source) {
    const std::string value = source("firebase.test.lab").value_or("");
    engine::Log::Info("Running in test lab = " + value);
    IsRunningInTestLab = value == "true";
}

void TestLabDetector::Detect() {
    Detect([](const std::string&) { return std::optional<std::string>(); });
}

}  // namespace rumpus::analytics
