#pragma once
// The statistics service. It keeps WatchedRewarded, false from every level start until a
// rewarded ad pays out; the per-level counts of kills, kicks, shots and hits come with the
// killed-enemy reward.
#include <memory>

#include "game/levels/level_signals.h"
#include "game/meta/statistics/i_player_statistic.h"
#include "ioc/connection.h"
#include "ioc/injectable.h"

namespace rumpus::meta {

class PlayerStatistic : public IPlayerStatistic, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    bool WatchedRewarded() const override { return watchedRewarded_; }
    void SetWatchedRewarded(bool watched) override { watchedRewarded_ = watched; }
    int32_t ShootAmount() const override { return shootAmount_; }
    void SetShootAmount(int32_t amount) override { shootAmount_ = amount; }

  private:
    ioc::ScopedConnection levelStarted_;
    bool watchedRewarded_ = false;
    int32_t shootAmount_ = 0;
};

}  // namespace rumpus::meta
