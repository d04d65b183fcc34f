#pragma once
// The debug panel's "Ads" page: show each format, the banner, force-close a stand-in ad, and
// forget the ad history (capping starts over).
#include <memory>
#include <string>

#include "game/ads/ad_event_tracker.h"
#include "game/ads/ad_watch_history.h"
#include "ioc/injectable.h"

namespace rumpus::ads {

class AdsDebugView : public virtual ioc::Injectable {
  public:
    ~AdsDebugView() override { *alive_ = false; }
    void Inject(ioc::Resolver& r) override;
    void Draw();

    // The page's actions, callable without a panel.
    void ShowInterstitial();
    void ShowRewarded();
    void ResetHistory();
    const std::string& LastResult() const { return lastResult_; }

  private:
    engine::Task<void> Run(bool rewarded);

    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<IAdsWatchInfoProvider> history_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string lastResult_ = "none yet";
};

}  // namespace rumpus::ads
