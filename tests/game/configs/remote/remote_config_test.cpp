/*
 * Checks the remote source below the level of the app. StartAndFill starts a packaged and a remote
 * fetcher, waits a limited time for the remote, and fills a RumpusConfig with the remote values
 * first and the packaged ones as backup; the tests vary what a LoopbackServer answers and compare
 * the filled fields and the log. The last tests call ParseRemoteDocument and ParseRemoteUrl
 * directly, without a server.
 */
#include <gtest/gtest.h>

#include "engine/log/log_sinks.h"
#include "game/configs/fake_config_service.h"
#include "game/configs/filling/config_type_filler.h"
#include "game/configs/loopback_server.h"
#include "game/configs/remote/firebase_remote_configs.h"
#include "game/configs/remote/remote_document.h"
#include "game/wiring/rumpus_config.h"

namespace rumpus::configs {
namespace {

using rumpus::wiring::RumpusConfig;
using rumpus::wiring::ShopConfig;

using testing::Answer;
using testing::FakeConfigWrapper;
using testing::LoopbackServer;
using namespace std::chrono_literals;

// BadServer reads the shop entry as kPackaged[0], so shop has to stay first.
const ConfigPairs kPackaged{{"shop", R"({"LevelToShow": 4, "PricePerItem": 600})"},
                            {"bucks", R"({"AdMultiplier": 2, "BucksPerKill": 15})"},
                            {"slowmo", R"({"SlowmoDuration": 0.4})"}};

RemoteConfigSettings Settings(const std::string& url) {
    RemoteConfigSettings settings;
    settings.Url = url;
    settings.ConnectTimeoutSeconds = 1;
    // The read limit of 2 s is longer than the 1000 ms delay of the "late" case, so there the 300
    // ms wait runs out first and the request is still open.
    settings.ReadTimeoutSeconds = 2;
    return settings;
}

// The start sequence's configuration steps against a remote source, with the given wait.
struct FillRun {
    RumpusConfig config;
    // Kept so that a test can go on waiting for the remote after the config has been filled.
    std::shared_ptr<ConfigFetcher> remote;
    std::chrono::steady_clock::duration waited{};
};

FillRun StartAndFill(const RemoteConfigSettings& settings, std::chrono::milliseconds timeout = 5000ms) {
    FillRun run;
    auto local =
        std::make_shared<ConfigFetcher>(std::make_shared<FakeConfigWrapper>(kPackaged, false), "packaged");
    local->StartFetching();
    run.remote =
        std::make_shared<ConfigFetcher>(std::make_shared<FirebaseRemoteConfigWrapper>(settings), "remote");
    // The packaged fetch is started first so that its pairs can be handed over here, before the
    // remote fetch begins. They are what the remote fetcher returns for a key when no usable
    // answer came in time.
    run.remote->SetDefault(local->GetAllConfigPairs(), "packaged");
    run.remote->StartFetching();
    const auto start = std::chrono::steady_clock::now();
    run.remote->WaitFor(timeout).Block();
    // Only the wait is measured; starting the fetch and filling the config lie outside it.
    run.waited = std::chrono::steady_clock::now() - start;
    ConfigTypeFiller(BackedUpConfigApplier(run.remote, local)).Fill(run.config);
    return run;
}

TEST(RemoteConfig, ValuesFromTheServerOverrideTheirKeys) {
    engine::ScopedLogCapture log;
    // The two keys come in different forms: "Shop" is an object under a key that differs in case
    // from the packaged one, and bucks is a string that itself holds JSON. Both must reach their
    // properties. slowmo is not sent, so it keeps 0.4.
    LoopbackServer server(Answer(R"({"Shop": {"PricePerItem": 450}, "bucks": "{\"BucksPerKill\": 25}"})"));
    FillRun run = StartAndFill(Settings(server.Url()));
    EXPECT_EQ(run.config.Shop.PricePerItem, 450);
    EXPECT_EQ(run.config.Shop.LevelToShow,
              ShopConfig{}.LevelToShow);  // the remote value replaces the whole key
    EXPECT_EQ(run.config.Bucks.BucksPerKill, 25);
    EXPECT_FLOAT_EQ(run.config.Slowmo.SlowmoDuration, 0.4f);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_TRUE(log->Contains("<color=yellow>Keys from FBRC</color>: Shop, bucks"));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning) + log->Count(engine::LogLevel::Error), 0);
}

TEST(RemoteConfig, WrongTypesFallBackKeyByKey) {
    engine::ScopedLogCapture log;
    // Each key fails or passes for its own reason: shop has text where a number belongs, the text
    // of slowmo is not JSON, and bucks is good. So shop returns to 600 and slowmo to 0.4, while
    // bucks takes 30.
    LoopbackServer server(Answer(R"({"shop": {"PricePerItem": "free"}, "bucks": {"BucksPerKill": 30},
                                    "slowmo": "{not json"})"));
    FillRun run = StartAndFill(Settings(server.Url()));
    EXPECT_EQ(run.config.Shop.PricePerItem, 600);
    EXPECT_EQ(run.config.Bucks.BucksPerKill, 30);
    EXPECT_FLOAT_EQ(run.config.Slowmo.SlowmoDuration, 0.4f);
    EXPECT_TRUE(log->Contains("Exception while applying primary config values for key shop"));
    EXPECT_TRUE(log->Contains("Exception while applying primary config values for key slowmo"));
    EXPECT_FALSE(log->Contains("for key bucks"));
}

struct BadServerCase {
    const char* name;
    LoopbackServer::Handler handler;
    // Text that the log must contain after the run. It tells the causes apart, since the filled
    // values are the same for every case.
    const char* log;
};

class BadServer : public ::testing::TestWithParam<BadServerCase> {};

TEST_P(BadServer, KeepsThePackagedValues) {
    engine::ScopedLogCapture log;
    LoopbackServer server(GetParam().handler);
    FillRun run = StartAndFill(Settings(server.Url()), 300ms);
    EXPECT_EQ(run.config.Shop.PricePerItem, 600);
    EXPECT_EQ(run.config.Bucks.BucksPerKill, 15);
    EXPECT_TRUE(log->Contains(GetParam().log)) << GetParam().name;
    // The wait is limited to 300 ms, so a bound of 2 s leaves room for a slow machine and still
    // catches a wait that lasts until the request itself gives up.
    EXPECT_LT(run.waited, 2s);
    // Stopping comes before Wait(), because it releases a handler that is still holding its
    // answer. Wait() then need not sit out the rest of the hold.
    server.Stop();
    run.remote->Wait();  // a late answer must not change what was filled
    EXPECT_EQ(run.remote->GetConfigOf("shop"), kPackaged[0].second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadServer,
    ::testing::Values(
        BadServerCase{"garbage", Answer("<html>nope</html>"),
                      "remote config is refused: [json.exception.parse_error"},
        BadServerCase{"not an object", Answer("[1, 2, 3]"), "remote config must be a JSON object"},
        BadServerCase{"server error", Answer("{}", 500), "Firebase remote configs error code 500"},
        BadServerCase{"late", Answer(R"({"shop": {"PricePerItem": 1}})", 200, 1000ms),
                      "Configs fetching timeout reached."},
        BadServerCase{"never", [](LoopbackServer& s, httplib::Response&) { s.HoldFor(60s); },
                      "Configs fetching timeout reached."}),
    [](const ::testing::TestParamInfo<BadServerCase>& info) {
        std::string name = info.param.name;
        // A gtest name cannot contain spaces, so "not an object" becomes "not_an_object". The cast
        // is needed because isalnum is undefined for negative char values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(RemoteConfig, UnreachableOrUnsetUrl) {
    engine::ScopedLogCapture log;
    FillRun unset = StartAndFill(Settings(""));
    EXPECT_EQ(unset.config.Shop.PricePerItem, 600);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning) + log->Count(engine::LogLevel::Error), 0);

    // A port nobody listens on: the connection is refused at once.
    int freePort = 0;
    {
        // The probe is given a free port by the system and releases it at the end of this block,
        // before the port is used below.
        LoopbackServer probe(Answer("{}"));
        freePort = std::stoi(probe.Url().substr(17, 5));
    }
    FillRun refused = StartAndFill(Settings("http://127.0.0.1:" + std::to_string(freePort) + "/"));
    EXPECT_EQ(refused.config.Shop.PricePerItem, 600);
    EXPECT_TRUE(
        log->Contains("Remote config loading error: canceled = False, faulted = True, timedOut = False"));

    FillRun badScheme = StartAndFill(Settings("ftp://example.invalid/configs"));
    EXPECT_TRUE(log->Contains("must begin with http:// or https://"));
}

// Nested(2) gives "[[]]": arrays inside one another, as many levels as asked for.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(RemoteConfig, ANumberNoDoubleHoldsCostsOnlyItsKey) {
    engine::ScopedLogCapture log;
    LoopbackServer server(Answer(R"({"shop": {"PricePerItem": 7777e777}, "bucks": {"BucksPerKill": 30},
                                    "slowmo": "{\"SlowmoDuration\": -1e999}"})"));
    FillRun run = StartAndFill(Settings(server.Url()));
    EXPECT_EQ(run.config.Shop.PricePerItem, 600);
    EXPECT_EQ(run.config.Bucks.BucksPerKill, 30);
    EXPECT_FLOAT_EQ(run.config.Slowmo.SlowmoDuration, 0.4f);
    EXPECT_TRUE(
        log->Contains("Remote config value of shop is not used (a number too large for a double: "
                      "7777e777); its packaged value stays."));
    // Inside a text value the number is read with the key, and is that key's read error.
    EXPECT_TRUE(log->Contains("for key slowmo, mc: False:\r\nnot valid JSON:"));
}

TEST(RemoteConfig, ADocumentTooDeepIsRefusedAsAWhole) {
    engine::ScopedLogCapture log;
    // The bucks value is good and stands before the deep part, yet it is not used: the depth limit
    // refuses the whole document, so BucksPerKill stays at the packaged 15.
    LoopbackServer server(Answer(R"({"bucks": {"BucksPerKill": 30}, "shop": )" + Nested(50000) + "}"));
    FillRun run = StartAndFill(Settings(server.Url()));
    EXPECT_EQ(run.config.Bucks.BucksPerKill, 15);
    EXPECT_TRUE(log->Contains("remote config is refused: the document is nested deeper than 64 levels"));
}

TEST(RemoteConfig, DocumentsSplitIntoKeys) {
    struct Case {
        std::string body;
        ConfigPairs pairs;
        std::vector<std::string> rejected;
    };
    // In the first body, 1e308 fits a double and is written back as 1e+308; b and c are strings,
    // so their 1e999 is plain text, even after the escaped quote in c; d is rejected for the
    // -1e309 inside its array. In the second, 2e400 rejects its outermost key a, while 0.5e-400 is
    // too small and becomes 0.0. In the third, 63 arrays and the outer object make exactly the 64
    // levels allowed.
    const std::vector<Case> cases{
        {R"({"a": 1e308, "b": "1e999", "c": "x\"1e999", "d": [1, -1e309]})",
         {{"a", "1e+308"}, {"b", "1e999"}, {"c", "x\"1e999"}},
         {"d"}},
        {R"({"a": {"b": {"c": 2e400}}, "a2": 0.5e-400})", {{"a2", "0.0"}}, {"a"}},
        {"{\"deep\": " + Nested(63) + "}", {{"deep", Nested(63)}}, {}},
    };
    for (const auto& c : cases) {
        const RemoteDocument document = ParseRemoteDocument(c.body);
        EXPECT_EQ(document.pairs, c.pairs) << c.body;
        std::vector<std::string> rejected;
        for (const auto& [key, reason] : document.rejected) rejected.push_back(key);
        EXPECT_EQ(rejected, c.rejected) << c.body;
    }
    // These have no single key to reject: 64 arrays plus the object make 65 levels, the second
    // body lacks its closing brace, and the third is a bare number outside any object.
    for (const std::string& body :
         {"{\"deep\": " + Nested(64) + "}", std::string("{\"a\": 1e999"), std::string("7777e777")}) {
        EXPECT_THROW(ParseRemoteDocument(body), RemoteConfigError) << body;
    }
}

TEST(RemoteConfig, UrlParsing) {
    EXPECT_EQ(ParseRemoteUrl("https://cfg.example.com/a/b.json?v=2").schemeHostPort,
              "https://cfg.example.com");
    EXPECT_EQ(ParseRemoteUrl("https://cfg.example.com/a/b.json?v=2").path, "/a/b.json?v=2");
    EXPECT_EQ(ParseRemoteUrl("http://127.0.0.1:8080").path, "/");
    // A query directly after the port gets the missing slash in front, so "?x=1" becomes "/?x=1".
    EXPECT_EQ(ParseRemoteUrl("http://127.0.0.1:8080?x=1").path, "/?x=1");
    // An address without a host is refused, and so is the next one, which has no scheme.
    EXPECT_THROW(ParseRemoteUrl("http:///path"), RemoteConfigError);
    EXPECT_THROW(ParseRemoteUrl("127.0.0.1:8080"), RemoteConfigError);
}

}  // namespace
}  // namespace rumpus::configs
