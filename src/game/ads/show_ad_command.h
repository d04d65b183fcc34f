#pragma once
// The level-end interstitials: shown when the advertiser allows one at the current level and no
// rewarded ad paid out in this attempt. The sequence waits for the ad and always goes on.
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "game/ads/ad_event_tracker.h"
#include "ioc/command.h"

namespace rumpus::levels {
class ILevelProvider;
}
namespace rumpus::meta {
class IPlayerStatistic;
}

namespace rumpus::ads {

class ShowAdCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override;
    void Execute() override;

  protected:
    virtual std::string Placement() const = 0;

  private:
    engine::Task<void> ShowAndRelease();

    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<levels::ILevelProvider> levels_;
    std::shared_ptr<meta::IPlayerStatistic> statistic_;
};

class ShowLevelCompletedAdCommand final : public ShowAdCommand {
  protected:
    std::string Placement() const override { return placements::LevelCompleted; }
};

class ShowLevelFailedAdCommand final : public ShowAdCommand {
  protected:
    std::string Placement() const override { return placements::LevelFailed; }
};

// A routine wait for an interstitial: `co_await engine::WaitUntil{wait.Done()}`.
class WaitForAdComplete {
  public:
    WaitForAdComplete(IAdvertiser& advertiser, std::string placement);
    std::function<bool()> Done() const;

  private:
    std::shared_ptr<engine::Task<AdWatchResult>> task_;
};

}  // namespace rumpus::ads
