#pragma once
// The player's statistics as other subsystems see them. Only what the advertising layer reads
// is here so far: whether a rewarded ad paid out in the current level attempt.
namespace rumpus::meta {

class IPlayerStatistic {
  public:
    virtual ~IPlayerStatistic() = default;
    virtual bool WatchedRewarded() const = 0;
    virtual void SetWatchedRewarded(bool watched) = 0;
};

}  // namespace rumpus::meta
