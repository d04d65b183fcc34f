#pragma once
// The three faces of analytics: what game code reports to, what platform modules register with,
// and what each platform implements.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/analytics/analytics_value.h"

namespace rumpus::analytics {

class IAnalyticsPlatform {
  public:
    virtual ~IAnalyticsPlatform() = default;
    virtual const std::vector<std::string>& Tags() const = 0;
    virtual void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    // No tag (nullopt) reaches every platform.
    virtual void TrackGameEventWithTag(const std::optional<std::string>& tag, const std::string& eventName,
                                       const AnalyticsParameters& parameters) = 0;
};

class IAnalyticsPlatformRegistry {
  public:
    virtual ~IAnalyticsPlatformRegistry() = default;
    virtual void RegisterPlatform(std::shared_ptr<IAnalyticsPlatform> platform) = 0;
};

}  // namespace rumpus::analytics
