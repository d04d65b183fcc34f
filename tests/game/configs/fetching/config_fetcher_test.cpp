/*
 * Checks how a ConfigFetcher merges fetched values over its defaults, and what it does when the
 * fetch is late, fails or is still running at shutdown. The usual path is SetDefault,
 * StartFetching, a bounded WaitFor, and then reading by key. A fake source holds or fails the
 * fetch on demand, so the outcomes depend little on timing. A log capture comes first in each
 * test, because many results are visible only as log lines.
 */
#include "game/configs/fetching/config_fetcher.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/log/log_sinks.h"
#include "game/configs/fake_config_service.h"

namespace rumpus::configs {
namespace {

using testing::FakeConfigWrapper;
using namespace std::chrono_literals;

// Builds a fetcher over a source that does not fetch in the background, and returns it already
// loaded. The later tests use it as the packaged side or for plain reading.
std::shared_ptr<ConfigFetcher> LocalFetcher(ConfigPairs pairs) {
    auto fetcher = std::make_shared<ConfigFetcher>(
        std::make_shared<FakeConfigWrapper>(std::move(pairs), false), "Resources Configs");
    fetcher->StartFetching();
    fetcher->Wait();
    return fetcher;
}

TEST(ConfigFetcher, RemoteValuesReplaceDefaultsWhateverTheirLetterCase) {
    engine::ScopedLogCapture log;
    auto local = LocalFetcher({{"shop", "{\"LevelToShow\":4}"}, {"slowmo", "{}"}});
    auto remote = std::make_shared<ConfigFetcher>(
        std::make_shared<FakeConfigWrapper>(ConfigPairs{{"SHOP", "{\"LevelToShow\":2}"}, {"bucks", "{}"}}),
        "remote");
    // Defaults must be in place before StartFetching, and they carry their source's name so that
    // each entry can later tell where its value came from.
    remote->SetDefault(local->GetAllConfigPairs(), local->SourceName());
    remote->StartFetching();
    auto wait = remote->WaitFor(5000ms);
    wait.Block();

    EXPECT_TRUE(remote->IsLoaded());
    EXPECT_EQ(remote->GetConfigOf("Shop"), "{\"LevelToShow\":2}");
    EXPECT_EQ(remote->GetConfigOf("slowmo"), "{}");
    const auto entries = remote->GetAllEntries();
    // Two defaults and two remote pairs give three entries, because "SHOP" replaces "shop" and
    // keeps its first place with the new source. "slowmo" stays packaged in second place, and
    // "bucks" is added.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].source, "remote");
    EXPECT_EQ(entries[1].source, "Resources Configs");
    EXPECT_TRUE(log->Contains("Fetch over."));
    EXPECT_TRUE(log->Contains("Setting Fetcher IsLoaded to True"));
}

TEST(ConfigFetcher, MissingKeyListsTheStoredKeysInSortedOrder) {
    engine::ScopedLogCapture log;
    auto local = LocalFetcher({{"slowmo", "{}"}, {"bucks", "{}"}, {"Level_2", "[]"}});
    try {
        local->GetConfigOf("shop");
        FAIL() << "expected a missing-key error";
    } catch (const ConfigKeyNotFoundError& error) {
        // Each key is preceded by a separator, which is why the list opens with a comma. "Level_2"
        // shows up as "level_2" because keys are kept in lower case.
        EXPECT_STREQ(error.what(),
                     "Config of shop wasn't found. Available configs are: , bucks, level_2, slowmo");
    }
}

TEST(ConfigFetcher, UsageErrors) {
    engine::ScopedLogCapture log;
    auto wrapper = std::make_shared<FakeConfigWrapper>(ConfigPairs{});
    // The hold keeps the fetch running for as long as the checks below need, so "still fetching"
    // does not depend on timing.
    wrapper->HoldFetch();
    auto fetcher = std::make_shared<ConfigFetcher>(wrapper, "remote");
    // Waiting before StartFetching is an error too, not an endless or an immediately finished
    // wait.
    EXPECT_THROW(fetcher->WaitFor(1ms), ConfigFetcherUsageError);
    fetcher->StartFetching();
    EXPECT_THROW(fetcher->StartFetching(), ConfigFetcherUsageError);
    EXPECT_THROW(fetcher->SetDefault({}, "x"), ConfigFetcherUsageError);
    EXPECT_THROW(fetcher->GetConfigOf("shop"), ConfigFetcherUsageError);  // still fetching
    wrapper->ReleaseFetch();
    fetcher->Wait();
}

TEST(ConfigFetcher, LateResultIsDroppedAndDefaultsStay) {
    engine::ScopedLogCapture log;
    auto wrapper = std::make_shared<FakeConfigWrapper>(ConfigPairs{{"shop", "remote"}});
    wrapper->HoldFetch();
    auto remote = std::make_shared<ConfigFetcher>(wrapper, "remote");
    remote->SetDefault({{"shop", "packaged"}}, "packaged");
    remote->StartFetching();

    // The source is held, so the 30 ms always run out and Block returns through the timeout.
    auto wait = remote->WaitFor(30ms);
    wait.Block();
    EXPECT_TRUE(wait.IsDone());
    EXPECT_TRUE(remote->WasFetchingTimedOut());
    EXPECT_TRUE(log->Contains("Configs fetching timeout reached."));
    EXPECT_EQ(remote->GetConfigOf("shop"), "packaged");  // readable after the time-out

    wrapper->ReleaseFetch();  // the answer comes after the game was filled
    // Wait returns once the late fetch has ended, so the checks below see its final effect.
    // Without it they could pass merely because the answer had not arrived yet.
    remote->Wait();
    EXPECT_EQ(remote->GetConfigOf("shop"), "packaged");
    // The fetch itself neither failed nor was cancelled; the timeout alone makes its result
    // unwanted.
    EXPECT_TRUE(
        log->Contains("Remote config loading error: canceled = False, faulted = False, timedOut = True"));
}

TEST(ConfigFetcher, FailedFetchKeepsDefaultsAndReportsTheCause) {
    engine::ScopedLogCapture log;
    auto wrapper = std::make_shared<FakeConfigWrapper>(ConfigPairs{{"shop", "remote"}});
    wrapper->FailWith(std::make_exception_ptr(std::runtime_error("connection refused")));
    auto remote = std::make_shared<ConfigFetcher>(wrapper, "remote");
    remote->SetDefault({{"shop", "packaged"}}, "packaged");
    remote->StartFetching();
    // The failure ends this wait well before the five seconds, which is why no timeout is reported
    // below.
    remote->WaitFor(5000ms).Block();

    EXPECT_FALSE(remote->WasFetchingTimedOut());
    EXPECT_TRUE(remote->IsLoaded());  // the defaults count as loaded
    EXPECT_EQ(remote->GetConfigOf("shop"), "packaged");
    // The cause goes to the source's own LogExceptionDetails, while the fetcher's log line carries
    // the three flags.
    EXPECT_EQ(wrapper->loggedError, "connection refused");
    EXPECT_TRUE(
        log->Contains("Remote config loading error: canceled = False, faulted = True, timedOut = False"));
}

TEST(ConfigFetcher, WaitingForALoadedFetcherEndsAtOnce) {
    engine::ScopedLogCapture log;
    auto local = LocalFetcher({{"a", "1"}});
    auto wait = local->WaitFor(5000ms);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_TRUE(log->Contains("Configs are already loaded, not waiting."));
    EXPECT_FALSE(log->Contains("Configs fetching timeout reached."));
}

// Keeps the source beside the fetcher, so that a test can release the fetch, or watch the source's
// lifetime, after the fetcher is gone.
struct HeldFetch {
    std::shared_ptr<FakeConfigWrapper> wrapper;
    std::shared_ptr<ConfigFetcher> fetcher;
};

// A started remote fetch that holds until it is released (or cancelled, unless it ignores that).
HeldFetch StartHeldFetch(std::chrono::milliseconds shutdownWait, bool ignoreCancel = false) {
    HeldFetch held{std::make_shared<FakeConfigWrapper>(ConfigPairs{{"shop", "remote"}}), nullptr};
    // The hold and the cancel behaviour must be set before StartFetching, or the worker could run
    // through Fetch before they apply.
    held.wrapper->HoldFetch();
    if (ignoreCancel) held.wrapper->IgnoreCancel();
    held.fetcher =
        std::make_shared<ConfigFetcher>(held.wrapper, "remote", FetchTiming{.shutdownWait = shutdownWait});
    held.fetcher->StartFetching();
    return held;
}

// The end of the run while the remote source still fetches, whether the fetcher goes with the game or
// something still holds it and only the wait is given up: the fetch is broken off and joined.
TEST(ConfigFetcher, AFetchStillRunningAtShutdownIsCancelledAndJoined) {
    for (const bool fetcherOutlivesTheRun : {false, true}) {
        engine::ScopedLogCapture log;
        HeldFetch held = StartHeldFetch(60s);  // ignoring the cancel would keep this waiting a minute
        if (fetcherOutlivesTheRun) {
            // The wait is never blocked on. It goes out of scope at the end of this block, and
            // that alone must cancel the fetch while the fetcher lives on.
            auto wait = held.fetcher->WaitFor(5000ms);
        } else {
            // This was the test's one reference to the fetcher, so its destructor runs here and
            // has to end the fetch.
            held.fetcher.reset();
        }
        EXPECT_TRUE(
            log->Contains("Remote config loading error: canceled = True, faulted = False, timedOut = False"))
            << fetcherOutlivesTheRun;
        EXPECT_FALSE(log->Contains("did not end within"));
        if (fetcherOutlivesTheRun) {
            EXPECT_FALSE(held.fetcher->IsLoaded());  // the held values never came
        }
    }
}

// A fetch that cannot be broken off (a name lookup) is left behind at once, and from then on it touches
// nothing of the program: it writes no log line when it finally ends.
TEST(ConfigFetcher, AFetchThatIgnoresTheCancelIsLeftBehindSilently) {
    engine::ScopedLogCapture log;
    // With a shutdown wait of zero the fetcher gives up as soon as it has asked for the cancel,
    // and the test does not stall on a source that will not listen.
    HeldFetch held = StartHeldFetch(0ms, true);
    held.fetcher.reset();
    EXPECT_TRUE(log->Contains("The fetch of remote did not end within 0 ms of being cancelled"));
    // Drops the expected warning, so that anything found at the end was written after the fetch
    // was left behind.
    log->Clear();

    // Watches the source without keeping it alive. Once the test drops its own reference below,
    // the abandoned worker is the last holder, so expiry means that it has finished.
    std::weak_ptr<FakeConfigWrapper> left = held.wrapper;
    held.wrapper->ReleaseFetch();
    held.wrapper.reset();
    while (!left.expired()) std::this_thread::yield();  // the worker has ended and let go of the source
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log->Entries().empty()) << log->Entries().front().message;
}

TEST(ConfigFetcher, MultiConfigJoinsInInsertionOrder) {
    engine::ScopedLogCapture log;
    auto local =
        LocalFetcher({{"level_b", "[1,2]"}, {"level_c", "  "}, {"level_a", "[3]"}, {"levels_order", "{}"}});
    // "level_b" was inserted first, so its items lead although "level_a" sorts before it. The
    // blank "level_c" adds nothing, and "levels_order" does not match because its sixth character
    // is "s", not "_".
    EXPECT_EQ(local->GetMultiConfigOf("level_"), "[1,2,3]");
    EXPECT_EQ(local->GetMultiConfigOf("vips"), "[]");
}

}  // namespace
}  // namespace rumpus::configs
