#pragma once
// The player's statistics as other subsystems see them. So far: whether a rewarded ad paid out in
// the current level attempt, and the shots the character fired.
#include <cstdint>

namespace rumpus::meta {

class IPlayerStatistic {
  public:
    virtual ~IPlayerStatistic() = default;
    virtual bool WatchedRewarded() const = 0;
    virtual void SetWatchedRewarded(bool watched) = 0;
    virtual int32_t ShootAmount() const = 0;
    virtual void SetShootAmount(int32_t amount) = 0;
};

}  // namespace rumpus::meta
