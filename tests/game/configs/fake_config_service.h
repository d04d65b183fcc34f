/*
 * Plays the configuration source behind a ConfigFetcher, with fixed pairs in place of a network.
 * The test prepares it first, by holding, failing or ignoring cancels, and the fetcher then calls
 * Fetch, which may run on a worker thread. A mutex and a condition variable link that blocked
 * Fetch to ReleaseFetch and CancelFetch on the test's side.
 */
#pragma once
// An in-memory configuration source whose fetch can be held back or made to fail. A held fetch ends
// when released, or when cancelled unless told to ignore that (as a name lookup would).
#include <condition_variable>
#include <mutex>

#include "game/configs/fetching/config_fetcher.h"

namespace rumpus::configs::testing {

class FakeConfigWrapper : public IConfigServiceWrapper {
  public:
    explicit FakeConfigWrapper(ConfigPairs pairs, bool background = true)
        : pairs_(std::move(pairs)), background_(background) {}

    // Set without the mutex, so it belongs before the fetch starts, as does FailWith.
    void HoldFetch() { held_ = true; }
    void ReleaseFetch() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    void FailWith(std::exception_ptr error) { error_ = std::move(error); }
    void IgnoreCancel() { ignoreCancel_ = true; }

    bool FetchesInBackground() const override { return background_; }
    void Fetch() override {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return !held_ || cancelled_; });
        // Cancellation is looked at before the prepared error, so a fetch that was both cancelled
        // and set to fail ends as cancelled.
        if (cancelled_) throw FetchCanceledError("cancelled");
        if (error_) std::rethrow_exception(error_);
    }
    void CancelFetch() override {
        {
            std::lock_guard lock(mutex_);
            // When cancels are ignored this stays false, so the woken Fetch finds its condition
            // unmet and goes back to waiting for the release.
            cancelled_ = !ignoreCancel_;
        }
        released_.notify_all();
    }
    bool ApplyFetched() override { return true; }
    // The prefix is ignored: each stored key is returned, in the order the pairs were given.
    std::vector<std::string> GetKeys(std::string_view) override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : pairs_) keys.push_back(key);
        return keys;
    }
    // The comparison is exact, letter case included, and the first match wins. An unknown key
    // gives an empty string, not an error.
    std::string GetValue(std::string_view key, std::string_view) override {
        for (const auto& [stored, value] : pairs_) {
            if (stored == key) return value;
        }
        return {};
    }
    void LogExceptionDetails(const std::exception_ptr& error) override {
        loggedError = DescribeException(error);
    }

    std::string loggedError;

  private:
    ConfigPairs pairs_;
    bool background_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    bool cancelled_ = false;
    bool ignoreCancel_ = false;
    std::exception_ptr error_;
};

}  // namespace rumpus::configs::testing
