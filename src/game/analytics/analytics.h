#pragma once
// Routes tagged events to the registered platforms, on the main thread.
#include <memory>
#include <vector>

#include "game/analytics/analytics_platform.h"

namespace rumpus::analytics {

class Analytics : public IAnalytics, public IAnalyticsPlatformRegistry {
  public:
    void TrackGameEventWithTag(const std::optional<std::string>& tag, const std::string& eventName,
                               const AnalyticsParameters& parameters) override;
    // Dropped on a test-lab device, so nothing is reported from test runs.
    void RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) override;

    size_t PlatformCount() const { return platforms_.size(); }

    // The debug platform's tag: a platform carrying it takes every event.
    static constexpr const char* EveryEventTag = "DebugLog";

  private:
    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms_;
};

}  // namespace rumpus::analytics
