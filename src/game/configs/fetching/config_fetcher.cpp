#include "game/configs/fetching/config_fetcher.h"

#include <thread>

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

struct FetchedValues {
    bool canceled = false;
    std::exception_ptr error;
    ConfigPairs pairs;
};

// Runs the wrapper's fetch and reads what it brought; nothing here touches the shared table.
FetchedValues RunFetch(IConfigServiceWrapper& wrapper) {
    FetchedValues result;
    try {
        wrapper.Fetch();
        wrapper.ApplyFetched();
        for (const auto& key : wrapper.GetKeys("")) result.pairs.emplace_back(key, wrapper.GetValue(key, ""));
    } catch (const FetchCanceledError&) {
        result.canceled = true;
        result.error = std::current_exception();
    } catch (const std::exception&) {
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace

ConfigWait::ConfigWait(std::shared_ptr<ConfigFetcher> fetcher, std::chrono::steady_clock::time_point deadline)
    : fetcher_(std::move(fetcher)), deadline_(deadline) {}

bool ConfigWait::IsDone() {
    if (done_) return true;
    {
        std::lock_guard lock(fetcher_->state_->mutex);
        done_ = fetcher_->state_->fetchEnded;
    }
    if (!done_ && std::chrono::steady_clock::now() >= deadline_) {
        done_ = true;
        if (!fetcher_->EndedOrMarkTimedOut()) engine::Log::Warning("Configs fetching timeout reached.");
    }
    return done_;
}

void ConfigWait::Block() {
    if (done_) return;
    fetcher_->WaitUntil(deadline_);
    IsDone();
}

ConfigFetcher::ConfigFetcher(std::shared_ptr<IConfigServiceWrapper> wrapper, std::string sourceName)
    : wrapper_(std::move(wrapper)), sourceName_(std::move(sourceName)) {}

void ConfigFetcher::StartFetching() {
    if (wasStarted_) throw ConfigFetcherUsageError(kStartedTwice);
    wasStarted_ = true;
    if (!wrapper_->FetchesInBackground()) {
        FetchAndEnd(wrapper_, state_, sourceName_);
        return;
    }
    // Detached: a fetch that never answers must not hold the process at exit. The worker keeps the
    // wrapper and the state alive for as long as it runs.
    std::thread([wrapper = wrapper_, state = state_, source = sourceName_] {
        FetchAndEnd(wrapper, state, source);
    }).detach();
}

void ConfigFetcher::FetchAndEnd(const std::shared_ptr<IConfigServiceWrapper>& wrapper,
                                const std::shared_ptr<State>& state, const std::string& sourceName) {
    FetchedValues fetched = RunFetch(*wrapper);
    engine::Log::Info("Fetch over.");
    bool timedOut = false;
    bool loaded = false;
    bool defaultsGiven = false;
    {
        std::lock_guard lock(state->mutex);
        timedOut = state->timedOut;
        defaultsGiven = state->defaultsGiven;
        loaded = !fetched.canceled && !fetched.error && !timedOut;
        if (loaded) {
            for (auto& [key, value] : fetched.pairs) state->table.Set(key, std::move(value), sourceName);
        }
    }
    engine::Log::Info("Setting Fetcher IsLoaded to {0}", BoolText(loaded));
    if (!loaded) {
        const bool faulted = fetched.error && !fetched.canceled;
        engine::Log::Warning("Remote config loading error: canceled = {0}, faulted = {1}, timedOut = {2}",
                             BoolText(fetched.canceled), BoolText(faulted), BoolText(timedOut));
        if (fetched.error) wrapper->LogExceptionDetails(fetched.error);
        if (timedOut && !fetched.error) {
            engine::Log::Info("The values of " + sourceName +
                              " arrived after the time-out and are not used in this run.");
        }
    }
    if (defaultsGiven && !loaded) engine::Log::Info("Setting Fetcher IsLoaded to True");
    {
        std::lock_guard lock(state->mutex);
        state->isLoaded = loaded || defaultsGiven;
        state->fetchEnded = true;
    }
    state->ended.notify_all();
}

void ConfigFetcher::SetDefault(const ConfigPairs& pairs, const std::string& source) {
    if (wasStarted_) throw ConfigFetcherUsageError(kStartedTwice);
    std::lock_guard lock(state_->mutex);
    state_->defaultsGiven = true;
    for (const auto& [key, value] : pairs) state_->table.Set(key, value, source);
}

ConfigWait ConfigFetcher::WaitFor(std::chrono::milliseconds timeout) {
    RequireStarted();
    auto deadline = std::chrono::steady_clock::now() + timeout;
    if (IsLoaded()) {
        engine::Log::Info("Configs are already loaded, not waiting.");
        deadline = std::chrono::steady_clock::time_point::min();
    }
    return ConfigWait(shared_from_this(), deadline);
}

void ConfigFetcher::Wait() {
    RequireStarted();
    std::unique_lock lock(state_->mutex);
    state_->ended.wait(lock, [&] { return state_->fetchEnded; });
}

bool ConfigFetcher::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(state_->mutex);
    return state_->ended.wait_until(lock, deadline, [&] { return state_->fetchEnded; });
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
    if (!state_->isLoaded && !state_->timedOut) throw ConfigFetcherUsageError(kNotReadable);
}

std::string ConfigFetcher::GetConfigOf(std::string_view key) {
    RequireReadable();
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
