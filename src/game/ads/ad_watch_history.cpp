/*
 * Keeps ad attempts sorted newest first and answers when the last one happened, overall or for one
 * placement. RegisterAdWatch and Deserialize both add through Insert, which keeps the order that
 * the lookups and the trimming in Serialize rely on. Elapsed times come from the injected time
 * provider, so Inject must run before they are asked for or a save is loaded.
 */
#include "game/ads/ad_watch_history.h"

#include <algorithm>

#include "engine/log/log.h"

namespace rumpus::ads {

void AdvertiserSaveDataProvider::Inject(ioc::Resolver& r) {
    SaveableComponent::Inject(r);
    time_ = r.Get<ITimeProvider>();
}

std::optional<saves::UtcTime> AdvertiserSaveDataProvider::LastAdWatchTime() const {
    if (records_.empty()) return std::nullopt;
    return records_.front().time;
}

std::optional<saves::UtcTime> AdvertiserSaveDataProvider::LastAdWatchTime(
    const std::string& placement) const {
    // Newest first means the first match is also the latest attempt at this placement.
    for (const auto& record : records_)
        if (record.placement == placement) return record.time;
    return std::nullopt;
}

std::optional<double> AdvertiserSaveDataProvider::Since(std::optional<saves::UtcTime> time) {
    if (!time) return std::nullopt;
    // With an attempt at 100 s and a clock set back to 90 s, the difference of -10 becomes 0.
    return std::max(0.0, saves::SecondsBetween(*time, time_->CurrentTime()));
}

std::optional<double> AdvertiserSaveDataProvider::TimeSinceLastAdWatched() {
    return Since(LastAdWatchTime());
}

std::optional<double> AdvertiserSaveDataProvider::TimeSinceLastAdWatched(const std::string& placement) {
    return Since(LastAdWatchTime(placement));
}

void AdvertiserSaveDataProvider::Insert(AdWatchRecord record) {
    // Before the first older record: an equal time goes after the records already there.
    auto at = std::find_if(records_.begin(), records_.end(),
                           [&](const AdWatchRecord& r) { return r.time < record.time; });
    // With times 50, 40, 20, a record at 40 lands before 20, giving 50, 40, 40, 20. If no record
    // is older, it goes to the end.
    records_.insert(at, std::move(record));
}

void AdvertiserSaveDataProvider::RegisterAdWatch(const std::string& placement, saves::UtcTime time,
                                                 AdWatchResult result) {
    Insert({placement, time, result});
    ScheduleSave();
}

void AdvertiserSaveDataProvider::Clear() {
    records_.clear();
    ScheduleSave();
}

AdvertiserSaveData AdvertiserSaveDataProvider::Serialize() {
    AdvertiserSaveData save;
    // Only the saved copy is trimmed: with 35 records in memory, the newest 30 are written and the
    // oldest 5 are left out.
    const size_t count = std::min(records_.size(), MaxSavedInfosAmount);
    for (size_t i = 0; i < count; ++i) {
        const auto& r = records_[i];
        save.watchedAdsInfo.push_back({r.placement, r.time, engine::EnumName(r.result)});
    }
    return save;
}

void AdvertiserSaveDataProvider::Deserialize(const AdvertiserSaveData& save, saves::UtcTime) {
    records_.clear();
    // Read once, so all records are limited against the same moment.
    const saves::UtcTime now = time_->CurrentTime();
    for (const auto& info : save.watchedAdsInfo) {
        auto result = engine::ParseEnum<AdWatchResult>(info.watchResult);
        if (!result) {
            engine::Log::Warning("A stored ad attempt has the unknown result \"{}\": read as NotAvailable",
                                 info.watchResult);
            result = AdWatchResult::NotAvailable;
        }
        // Going through Insert restores the order even if the stored list is unsorted.
        Insert({info.placement, std::min(info.watchEndTimestamp, now), *result});
    }
}

}  // namespace rumpus::ads
