#pragma once
// The desktop stand-ins of the vendor SDKs: each hands what it is given to the event delivery
// under its platform's name, so every report of a run can be read in a file and at a collector.
#include <atomic>
#include <memory>

#include "game/analytics/delivery/event_delivery.h"
#include "game/analytics/platforms/vendor_sdks.h"

namespace rumpus::analytics {

class DeliveringMetricaSdk : public IMetricaSdk {
  public:
    explicit DeliveringMetricaSdk(std::shared_ptr<EventDelivery> delivery) : delivery_(std::move(delivery)) {}
    void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SendEventsBuffer() override { delivery_->SendSoon(); }

  private:
    std::shared_ptr<EventDelivery> delivery_;
};

class DeliveringFirebaseSdk : public IFirebaseSdk {
  public:
    explicit DeliveringFirebaseSdk(std::shared_ptr<EventDelivery> delivery)
        : delivery_(std::move(delivery)) {}
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    // Recorded as an event "set_user_property" with the property's name and value.
    void SetUserProperty(const std::string& name, const std::string& value) override;

  private:
    std::shared_ptr<EventDelivery> delivery_;
};

// Conversion data comes from a source the desktop can offer (a file for tests, else an organic
// install), delivered on the main thread after Start like the SDK's own callback.
class DeliveringAttributionSdk : public IAttributionSdk {
  public:
    using ConversionSource = std::function<std::string()>;
    DeliveringAttributionSdk(std::shared_ptr<EventDelivery> delivery, ConversionSource source)
        : delivery_(std::move(delivery)), source_(std::move(source)) {}
    void SetIsDebug(bool debug) override { debug_ = debug; }
    void Init(const std::string& developerKey, const std::string& appId,
              IConversionDataListener* listener) override;
    void Start() override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void Log(const std::string& label, const std::string& text) override;

  private:
    std::shared_ptr<EventDelivery> delivery_;
    ConversionSource source_;
    IConversionDataListener* listener_ = nullptr;
    bool debug_ = false;
};

// Initialises on a worker thread, as the vendor's does; a desktop has no access token.
class DeliveringSocialSdk : public ISocialSdk {
  public:
    explicit DeliveringSocialSdk(std::shared_ptr<EventDelivery> delivery) : delivery_(std::move(delivery)) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const AnalyticsParameters& parameters) override;
    std::optional<std::string> CurrentAccessTokenUserId() const override { return std::nullopt; }

  private:
    std::shared_ptr<EventDelivery> delivery_;
    std::atomic<bool> initialized_{false};
};

}  // namespace rumpus::analytics
