#pragma once
// The few operations each vendor's SDK offers the platforms: the platforms speak only to these,
// so a vendor library, our own delivery or a test double can stand behind them.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/analytics/analytics_value.h"

namespace rumpus::analytics {

// The mobile analytics SDK ("am").
class IMetricaSdk {
  public:
    virtual ~IMetricaSdk() = default;
    virtual void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    // Sends the buffered events at once instead of at the SDK's next batch.
    virtual void SendEventsBuffer() = 0;
};

// The second analytics SDK ("firebase"): parameters are integers, doubles or texts.
class IFirebaseSdk {
  public:
    virtual ~IFirebaseSdk() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // The SDK's standard names.
    static constexpr const char* AppOpenEvent = "app_open";
    static constexpr const char* CampaignDetailsEvent = "campaign_details";
    static constexpr const char* CampaignParameter = "campaign";
    static constexpr const char* SourceParameter = "source";
};

// Receives the attribution SDK's callbacks (texts as the SDK hands them over).
class IConversionDataListener {
  public:
    virtual ~IConversionDataListener() = default;
    virtual void onConversionDataSuccess(const std::string& json) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& json) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The install-attribution SDK.
class IAttributionSdk {
  public:
    virtual ~IAttributionSdk() = default;
    virtual void SetIsDebug(bool debug) = 0;
    // The listener must outlive the SDK's use of it (the callbacks object lives for the run).
    virtual void Init(const std::string& developerKey, const std::string& appId,
                      IConversionDataListener* listener) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    // The SDK's own log, under a label.
    virtual void Log(const std::string& label, const std::string& text) = 0;
};

// The social network's app-events SDK.
class ISocialSdk {
  public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Completes asynchronously, on any thread.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const AnalyticsParameters& parameters) = 0;
    // The user id of the current access token, when there is one.
    virtual std::optional<std::string> CurrentAccessTokenUserId() const = 0;
};

}  // namespace rumpus::analytics
