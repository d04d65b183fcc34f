/*
 * Clears the rewarded-ad flag at each level start; the shot count is left alone.
 */
#include "game/meta/statistics/player_statistic.h"

#include "ioc/resolver.h"

namespace rumpus::meta {

void PlayerStatistic::Inject(ioc::Resolver& r) {
    levelStarted_ = r.Get<levels::LevelStarted>()->AddListener([this] { watchedRewarded_ = false; });
}

}  // namespace rumpus::meta
