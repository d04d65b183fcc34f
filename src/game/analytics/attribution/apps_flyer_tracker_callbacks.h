#pragma once
// Receives the attribution SDK's conversion data and turns it into user properties and events of
// the second analytics SDK.
#include <memory>

#include "game/analytics/platforms/vendor_sdks.h"

namespace rumpus::analytics {

class AppsFlyerTrackerCallbacks : public IConversionDataListener {
  public:
    AppsFlyerTrackerCallbacks(std::shared_ptr<IAttributionSdk> sdk, std::shared_ptr<IFirebaseSdk> firebase);

    void onConversionDataSuccess(const std::string& json) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& json) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

  private:
    void Apply(const std::string& json);

    std::shared_ptr<IAttributionSdk> sdk_;
    std::shared_ptr<IFirebaseSdk> firebase_;
};

}  // namespace rumpus::analytics
