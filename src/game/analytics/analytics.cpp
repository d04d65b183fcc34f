/*
 * Passes each event to the registered platforms that take its tag, in the order they were
 * registered and before the call returns. Exceptions from a platform's TrackGameEvent are logged
 * and the loop moves on to the next one.
 */
#include "game/analytics/analytics.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/analytics/test_lab_detector.h"

namespace rumpus::analytics {

namespace {

// An event tagged "X" goes to platforms that list "X" or EveryEventTag; the comparison is exact,
// capitals included.
bool Takes(const IAnalyticsPlatform& platform, const std::optional<std::string>& tag) {
    if (!tag) return true;
    const auto& tags = platform.Tags();
    return std::find(tags.begin(), tags.end(), *tag) != tags.end() ||
           std::find(tags.begin(), tags.end(), Analytics::EveryEventTag) != tags.end();
}

}  // namespace

void Analytics::RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) {
    // Null is refused here because the tracking loop dereferences each entry without a check.
    if (TestLabDetector::IsRunningInTestLab || !platform) return;
    platforms_.push_back(std::move(platform));
}

void Analytics::TrackGameEventWithTag(const std::optional<std::string>& tag, const std::string& eventName,
                                      const AnalyticsParameters& parameters) {
    // On a test-lab device the list stays empty, so events end here with the warning. When
    // platforms exist but none takes the tag, the event is dropped without a log line.
    if (platforms_.empty()) {
        engine::Log::Warning("No analytics platforms connected");
        return;
    }
    for (const auto& platform : platforms_) {
        if (!Takes(*platform, tag)) continue;
        // One vendor failing must neither lose the event for the others nor reach game flow.
        try {
            platform->TrackGameEvent(eventName, parameters);
        } catch (const std::exception& e) {
            engine::Log::Error("Analytics platform failed on event {}: {}", eventName, e.what());
        } catch (...) {
            // A vendor library may throw what is not a standard exception.
            engine::Log::Error("Analytics platform failed on event {} with a non-standard exception",
                               eventName);
        }
    }
}

}  // namespace rumpus::analytics
