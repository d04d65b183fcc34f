#pragma once
// The persistent history of ad attempts, newest first, that interstitial capping reads.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/ad_saves.h"
#include "game/ads/ad_watch_result.h"
#include "game/ads/time_provider.h"
#include "game/saves/saveable.h"

namespace rumpus::ads {

class IAdsWatchInfoProvider {
  public:
    virtual ~IAdsWatchInfoProvider() = default;
    // None when no ad (of the placement) was ever attempted.
    virtual std::optional<saves::UtcTime> LastAdWatchTime() const = 0;
    virtual std::optional<saves::UtcTime> LastAdWatchTime(const std::string& placement) const = 0;
    // Seconds, never negative (a clock set back reads as "just now"); none when never attempted.
    virtual std::optional<double> TimeSinceLastAdWatched() = 0;
    virtual std::optional<double> TimeSinceLastAdWatched(const std::string& placement) = 0;
    // Records an attempt and asks for a save.
    virtual void RegisterAdWatch(const std::string& placement, saves::UtcTime time, AdWatchResult result) = 0;
};

struct AdWatchRecord {
    std::string placement;
    saves::UtcTime time;
    AdWatchResult result;
};

class AdvertiserSaveDataProvider : public IAdsWatchInfoProvider,
                                   public saves::SaveableComponent<AdvertiserSaveData> {
  public:
    static constexpr size_t MaxSavedInfosAmount = 30;

    void Inject(ioc::Resolver& r) override;

    std::optional<saves::UtcTime> LastAdWatchTime() const override;
    std::optional<saves::UtcTime> LastAdWatchTime(const std::string& placement) const override;
    std::optional<double> TimeSinceLastAdWatched() override;
    std::optional<double> TimeSinceLastAdWatched(const std::string& placement) override;
    void RegisterAdWatch(const std::string& placement, saves::UtcTime time, AdWatchResult result) override;
    const std::vector<AdWatchRecord>& Records() const { return records_; }
    // The debug panel's reset: forgets every attempt.
    void Clear();

    AdvertiserSaveData Serialize() override;
    // Records stamped later than now (the clock was set back since) are brought to now, so that
    // capping waits at most one capping period.
    void Deserialize(const AdvertiserSaveData& save, saves::UtcTime lastSaveTime) override;

  private:
    std::optional<double> Since(std::optional<saves::UtcTime> time);
    void Insert(AdWatchRecord record);

    std::vector<AdWatchRecord> records_;
    std::shared_ptr<ITimeProvider> time_;
};

}  // namespace rumpus::ads
