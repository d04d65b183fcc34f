/*
 * Fetches configuration from one source, once, and serves the values by key afterwards.
 * StartFetching runs the fetch inline or on a worker; EndFetch then merges the result into the
 * table and marks the fetch as ended, which wakes the waiters. Callers set defaults first, start,
 * wait through ConfigWait or Wait, and then read. The table and flags sit in a state object shared
 * with the worker under its mutex, while a second lock, the gate, settles whether EndFetch or
 * StopWorker gets the last word at shutdown.
 */
#include "game/configs/fetching/config_fetcher.h"

#include "engine/log/log.h"

namespace rumpus::configs {

namespace {

const char* const kStartedTwice =
    "One instance of ConfigFetcher should only be started once! Beware that a lot of other parts of code "
    "could be "
    "already using the values provided by the first run. Hence getting other values will lead to "
    "inconsistencies "
    "in config values.";
const char* const kNotReadable =
    "You should not call this method until the end of the fetching process. Use WaitFor to wait for it to "
    "finish.Providing you with default values here may lead to inconsistencies between default and "
    "server-config "
    "values!";

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

struct ConfigFetcher::Fetched {
    bool canceled = false;
    std::exception_ptr error;
    ConfigPairs pairs;
};

// Only the source's own blocking fetch: nothing here logs or touches the shared state.
ConfigFetcher::Fetched ConfigFetcher::RunFetch(IConfigServiceWrapper& wrapper) {
    // Errors travel in the result, because an exception that leaves a thread's function ends the
    // process.
    Fetched result;
    try {
        wrapper.Fetch();
    } catch (const FetchCanceledError&) {
        result.canceled = true;
        result.error = std::current_exception();
    } catch (const std::exception&) {
        result.error = std::current_exception();
    }
    return result;
}

ConfigWait::ConfigWait(std::shared_ptr<ConfigFetcher> fetcher, IConfigWaitClock::TimePoint deadline)
    : fetcher_(std::move(fetcher)), deadline_(deadline) {}

ConfigWait::~ConfigWait() {
    // Giving up a wait before it is done cancels the fetch; a wait that timed out leaves the
    // worker running.
    if (fetcher_ && !done_) fetcher_->StopWorker();
}

bool ConfigWait::IsDone() {
    if (done_) return true;
    {
        std::lock_guard lock(fetcher_->state_->mutex);
        done_ = fetcher_->state_->fetchEnded;
    }
    // The end of the fetch is checked before the deadline, so a finished fetch counts as done
    // without a time-out even when it is polled late.
    if (!done_ && fetcher_->timing_.clock->Now() >= deadline_) {
        done_ = true;
        // The fetch may end between the check above and this one, so it is looked at again under
        // the lock before a time-out is recorded.
        if (!fetcher_->EndedOrMarkTimedOut()) engine::Log::Warning("Configs fetching timeout reached.");
    }
    return done_;
}

void ConfigWait::Block() {
    if (done_) return;
    fetcher_->WaitUntil(deadline_);
    IsDone();
}

ConfigFetcher::ConfigFetcher(std::shared_ptr<IConfigServiceWrapper> wrapper, std::string sourceName,
                             FetchTiming timing)
    : wrapper_(std::move(wrapper)), sourceName_(std::move(sourceName)), timing_(std::move(timing)) {}

ConfigFetcher::~ConfigFetcher() { StopWorker(); }

void ConfigFetcher::StartFetching() {
    if (wasStarted_) throw ConfigFetcherUsageError(kStartedTwice);
    // Set before BeforeFetch, so a throw there still uses up the single start.
    wasStarted_ = true;
    wrapper_->BeforeFetch();
    if (!wrapper_->FetchesInBackground()) {
        EndFetch(*wrapper_, *state_, sourceName_, RunFetch(*wrapper_));
        return;
    }
    // The worker keeps the source and the state alive for as long as it runs, so a worker left behind
    // at shutdown never reaches into a destroyed fetcher.
    worker_ = std::thread([wrapper = wrapper_, state = state_, source = sourceName_] {
        EndFetch(*wrapper, *state, source, RunFetch(*wrapper));
    });
}

void ConfigFetcher::StopWorker() {
    // Not joinable means no worker: none was started, or it was joined or detached already, so
    // repeated calls do nothing.
    if (!worker_.joinable()) return;
    wrapper_->CancelFetch();
    bool ended = false;
    {
        std::unique_lock lock(state_->mutex);
        ended = state_->ended.wait_for(lock, timing_.shutdownWait, [&] { return state_->fetchEnded; });
    }
    if (!ended) {
        // Taking the gate waits for an EndFetch already in progress. Then either the fetch has
        // ended and the worker can be joined, or abandoned is set and a later EndFetch returns
        // without publishing anything. The gate comes before the mutex, as in EndFetch; the
        // reverse order could deadlock.
        std::lock_guard gate(state_->gate);
        std::lock_guard lock(state_->mutex);
        ended = state_->fetchEnded;
        state_->abandoned = !ended;
    }
    if (ended) {
        worker_.join();
        return;
    }
    engine::Log::Warning(
        "The fetch of {0} did not end within {1} ms of being cancelled; it is left to end "
        "by itself and its values are not used",
        sourceName_, timing_.shutdownWait.count());
    worker_.detach();
}

void ConfigFetcher::EndFetch(IConfigServiceWrapper& wrapper, State& state, const std::string& sourceName,
                             Fetched fetched) {
    // Held to the end, while the mutex is taken only for short stretches, so slow source calls do
    // not block readers.
    std::lock_guard gate(state.gate);
    if (state.abandoned) return;
    if (!fetched.error) {
        try {
            wrapper.ApplyFetched();
            for (const auto& key : wrapper.GetKeys(""))
                fetched.pairs.emplace_back(key, wrapper.GetValue(key, ""));
        } catch (const std::exception&) {
            // Pairs gathered before the throw are discarded, since loaded stays false: the
            // source's values are used all together or not at all.
            fetched.error = std::current_exception();
        }
    }
    engine::Log::Info("Fetch over.");
    bool timedOut = false;
    bool loaded = false;
    bool defaultsGiven = false;
    {
        std::lock_guard lock(state.mutex);
        timedOut = state.timedOut;
        defaultsGiven = state.defaultsGiven;
        // With a 2 s limit and a fetch of 3 s, timedOut is already true here, so the table keeps
        // its defaults; readers were let in at the time-out and would otherwise see values change.
        loaded = !fetched.canceled && !fetched.error && !timedOut;
        if (loaded) {
            for (auto& [key, value] : fetched.pairs) state.table.Set(key, std::move(value), sourceName);
        }
    }
    engine::Log::Info("Setting Fetcher IsLoaded to {0}", BoolText(loaded));
    if (!loaded) {
        const bool faulted = fetched.error && !fetched.canceled;
        engine::Log::Warning("Remote config loading error: canceled = {0}, faulted = {1}, timedOut = {2}",
                             BoolText(fetched.canceled), BoolText(faulted), BoolText(timedOut));
        if (fetched.error) wrapper.LogExceptionDetails(fetched.error);
        if (timedOut && !fetched.error) {
            engine::Log::Info("The values of " + sourceName +
                              " arrived after the time-out and are not used in this run.");
        }
    }
    if (defaultsGiven && !loaded) engine::Log::Info("Setting Fetcher IsLoaded to True");
    {
        std::lock_guard lock(state.mutex);
        // Defaults make a failed fetch count as loaded; without them, reading keeps throwing
        // unless the wait timed out.
        state.isLoaded = loaded || defaultsGiven;
        state.fetchEnded = true;
    }
    state.ended.notify_all();
}

void ConfigFetcher::SetDefault(const ConfigPairs& pairs, const std::string& source) {
    if (wasStarted_) throw ConfigFetcherUsageError(kStartedTwice);
    std::lock_guard lock(state_->mutex);
    // Set even for an empty list, so such a call also makes a failed fetch count as loaded.
    state_->defaultsGiven = true;
    for (const auto& [key, value] : pairs) state_->table.Set(key, value, source);
}

ConfigWait ConfigFetcher::WaitFor(std::chrono::milliseconds timeout) {
    RequireStarted();
    auto deadline = timing_.clock->Now() + timeout;
    if (IsLoaded()) {
        engine::Log::Info("Configs are already loaded, not waiting.");
        deadline = IConfigWaitClock::TimePoint::min();
    }
    return ConfigWait(shared_from_this(), deadline);
}

void ConfigFetcher::Wait() {
    RequireStarted();
    std::unique_lock lock(state_->mutex);
    state_->ended.wait(lock, [&] { return state_->fetchEnded; });
}

void ConfigFetcher::WaitUntil(IConfigWaitClock::TimePoint deadline) {
    std::unique_lock lock(state_->mutex);
    timing_.clock->WaitUntil(state_->ended, lock, deadline, [&] { return state_->fetchEnded; });
}

bool ConfigFetcher::EndedOrMarkTimedOut() {
    std::lock_guard lock(state_->mutex);
    if (!state_->fetchEnded) state_->timedOut = true;
    return state_->fetchEnded;
}

bool ConfigFetcher::WasFetchingTimedOut() const {
    std::lock_guard lock(state_->mutex);
    return state_->timedOut;
}

ConfigPairs ConfigFetcher::GetAllConfigPairs() {
    // No readiness check here: until the fetched values are merged, this returns just the
    // defaults.
    std::lock_guard lock(state_->mutex);
    ConfigPairs pairs;
    for (const auto& entry : state_->table.Entries()) pairs.emplace_back(entry.key, entry.value);
    return pairs;
}

std::vector<ConfigEntry> ConfigFetcher::GetAllEntries() {
    std::lock_guard lock(state_->mutex);
    return state_->table.Entries();
}

void ConfigFetcher::RequireStarted() const {
    if (!wasStarted_) throw ConfigFetcherUsageError("You should call StartFetching first");
}

void ConfigFetcher::RequireReadable() const {
    std::lock_guard lock(state_->mutex);
    // Defaults alone do not open the table for reading: isLoaded is set only when the fetch ends.
    if (!state_->isLoaded && !state_->timedOut) throw ConfigFetcherUsageError(kNotReadable);
}

std::string ConfigFetcher::GetConfigOf(std::string_view key) {
    RequireReadable();
    // RequireReadable locks and releases the mutex itself, so it runs before this lock is taken.
    std::lock_guard lock(state_->mutex);
    if (const ConfigEntry* entry = state_->table.Find(key)) return entry->value;
    std::string message = "Config of " + std::string(key) + " wasn't found. Available configs are: ";
    for (const auto& stored : state_->table.SortedKeys()) message += ", " + stored;
    throw ConfigKeyNotFoundError(message);
}

std::string ConfigFetcher::GetMultiConfigOf(std::string_view keyPrefix) {
    RequireReadable();
    std::lock_guard lock(state_->mutex);
    return JoinMultiConfig(state_->table.ValuesWithPrefix(keyPrefix));
}

}  // namespace rumpus::configs
