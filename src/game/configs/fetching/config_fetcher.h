#pragma once
// Holds the values of one configuration source. The remote fetch ends on a worker thread while the main
// thread may already have given up waiting; the value table is guarded, and a result that arrives after
// the time-out is dropped, so the values the game was filled from never change under it. The worker
// belongs to the fetcher: destroying the fetcher cancels a fetch still running and joins it, or, when
// it cannot end in time, leaves it to finish without touching anything of the program again.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/configs/fetching/config_service.h"
#include "game/configs/fetching/config_value_table.h"
#include "game/configs/fetching/fetch_timing.h"

namespace rumpus::configs {

class ConfigKeyNotFoundError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

class ConfigFetcherUsageError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

using ConfigPairs = std::vector<std::pair<std::string, std::string>>;

class IConfigProvider {
  public:
    virtual ~IConfigProvider() = default;
    virtual std::string GetConfigOf(std::string_view key) = 0;
    // The JSON arrays of every key that begins with the prefix, joined into one array.
    virtual std::string GetMultiConfigOf(std::string_view keyPrefix) = 0;
};

class ConfigFetcher;

// A wait for a fetch with a time-out, polled once per frame (IsDone) or blocked on (Block).
class ConfigWait {
  public:
    ConfigWait(std::shared_ptr<ConfigFetcher> fetcher, IConfigWaitClock::TimePoint deadline);
    // A wait given up before it was done (its routine destroyed with the engine: the game is closing)
    // ends the fetch as the fetcher's end would, since what holds the fetcher may outlive the run.
    ~ConfigWait();
    ConfigWait(ConfigWait&&) noexcept = default;
    ConfigWait& operator=(ConfigWait&&) = delete;
    // True once the fetch has ended or the time-out was reached (then the fetcher counts as timed out).
    bool IsDone();
    void Block();

  private:
    std::shared_ptr<ConfigFetcher> fetcher_;
    IConfigWaitClock::TimePoint deadline_;
    bool done_ = false;
};

class IConfigFetcher : public IConfigProvider {
  public:
    virtual void StartFetching() = 0;
    virtual void SetDefault(const ConfigPairs& pairs, const std::string& source) = 0;
    virtual ConfigWait WaitFor(std::chrono::milliseconds timeout) = 0;
    virtual void Wait() = 0;
    virtual ConfigPairs GetAllConfigPairs() = 0;
    virtual std::vector<ConfigEntry> GetAllEntries() = 0;
    virtual bool IsLoaded() const = 0;
    virtual const std::string& SourceName() const = 0;
};

class ConfigFetcher : public IConfigFetcher, public std::enable_shared_from_this<ConfigFetcher> {
  public:
    ConfigFetcher(std::shared_ptr<IConfigServiceWrapper> wrapper, std::string sourceName,
                  FetchTiming timing = {});
    ~ConfigFetcher() override;
    ConfigFetcher(const ConfigFetcher&) = delete;
    ConfigFetcher& operator=(const ConfigFetcher&) = delete;

    void StartFetching() override;
    void SetDefault(const ConfigPairs& pairs, const std::string& source) override;
    ConfigWait WaitFor(std::chrono::milliseconds timeout) override;
    void Wait() override;
    ConfigPairs GetAllConfigPairs() override;
    std::vector<ConfigEntry> GetAllEntries() override;
    bool IsLoaded() const override { return state_->isLoaded.load(); }
    bool WasFetchingTimedOut() const;
    const std::string& SourceName() const override { return sourceName_; }

    std::string GetConfigOf(std::string_view key) override;
    std::string GetMultiConfigOf(std::string_view keyPrefix) override;

    const std::shared_ptr<IConfigServiceWrapper>& ServiceWrapper() const { return wrapper_; }

  private:
    friend class ConfigWait;

    // Shared with the worker, which may outlive the fetcher when it had to be left behind.
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        ConfigValueTable table;
        bool fetchEnded = false;
        bool timedOut = false;
        bool defaultsGiven = false;
        std::atomic<bool> isLoaded = false;
        // Held by the worker for the whole end of the fetch (which logs and reads the source), and by
        // the fetcher's destructor to leave the worker behind: once `abandoned` is set under it, the
        // worker ends without another step.
        std::mutex gate;
        bool abandoned = false;
    };
    struct Fetched;

    static Fetched RunFetch(IConfigServiceWrapper& wrapper);
    static void EndFetch(IConfigServiceWrapper& wrapper, State& state, const std::string& sourceName,
                         Fetched fetched);
    void StopWorker();
    void RequireStarted() const;
    void RequireReadable() const;
    // Marks the fetch as timed out unless it has ended; returns whether it had ended.
    bool EndedOrMarkTimedOut();
    void WaitUntil(IConfigWaitClock::TimePoint deadline);

    std::shared_ptr<IConfigServiceWrapper> wrapper_;
    std::string sourceName_;
    FetchTiming timing_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool wasStarted_ = false;
    std::thread worker_;
};

}  // namespace rumpus::configs
