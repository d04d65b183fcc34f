#pragma once
// The adapters from routed events to each vendor's SDK, with the tags they answer to.
#include <memory>

#include "game/analytics/analytics_platform.h"
#include "game/analytics/platforms/vendor_sdks.h"

namespace rumpus::analytics {

// Sends at once after the events that close a step of play.
class YandexMetricaAnalyticsPlatform : public IAnalyticsPlatform {
  public:
    explicit YandexMetricaAnalyticsPlatform(std::shared_ptr<IMetricaSdk> sdk) : sdk_(std::move(sdk)) {}
    const std::vector<std::string>& Tags() const override;
    void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

  private:
    std::shared_ptr<IMetricaSdk> sdk_;
};

// Integers and floating-point numbers keep their kind; anything else becomes text.
class FirebaseAnalyticsPlatform : public IAnalyticsPlatform {
  public:
    explicit FirebaseAnalyticsPlatform(std::shared_ptr<IFirebaseSdk> sdk) : sdk_(std::move(sdk)) {}
    const std::vector<std::string>& Tags() const override;
    void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    static AnalyticsParameters Converted(const AnalyticsParameters& parameters);

  private:
    std::shared_ptr<IFirebaseSdk> sdk_;
};

// Texts only; the play-time counter is not an attribution event.
class AppsFlyerPlatform : public IAnalyticsPlatform {
  public:
    explicit AppsFlyerPlatform(std::shared_ptr<IAttributionSdk> sdk) : sdk_(std::move(sdk)) {}
    const std::vector<std::string>& Tags() const override;
    void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

  private:
    std::shared_ptr<IAttributionSdk> sdk_;
};

// Skips events while the SDK is not initialised.
class FacebookAnalyticsPlatform : public IAnalyticsPlatform {
  public:
    explicit FacebookAnalyticsPlatform(std::shared_ptr<ISocialSdk> sdk) : sdk_(std::move(sdk)) {}
    const std::vector<std::string>& Tags() const override;
    void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

  private:
    std::shared_ptr<ISocialSdk> sdk_;
};

// Debug builds: every event in the log.
class DebugLogAnalyticsPlatform : public IAnalyticsPlatform {
  public:
    const std::vector<std::string>& Tags() const override;
    void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    static std::string Line(const std::string& eventName, const AnalyticsParameters& parameters);
};

}  // namespace rumpus::analytics
