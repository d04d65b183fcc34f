/*
 * Fills configuration objects from two in-memory sources, one packaged and one remote, and checks
 * both the resulting fields and the log. MakeFiller builds the whole chain, from a started fetcher
 * per source to the applier that tries the remote value first and the packaged one second. The
 * ShopFill table varies only the shop value, while one healthy key in each source shows that a bad
 * key does not disturb its neighbours. The last test does the same for a level list gathered from
 * several keys, which succeeds or falls back as one unit.
 */
#include <gtest/gtest.h>

#include "engine/log/log_sinks.h"
#include "game/configs/fake_config_service.h"
#include "game/configs/filling/config_type_filler.h"
#include "game/levels/level_based_configs.h"
#include "game/wiring/rumpus_config.h"

namespace rumpus::configs {
namespace {

using rumpus::levels::LevelBasedConfigs;
using rumpus::levels::LevelConfigNotFoundError;
using rumpus::wiring::BucksConfig;
using rumpus::wiring::RumpusConfig;
using rumpus::wiring::ShopConfig;

using testing::FakeConfigWrapper;
using namespace std::chrono_literals;

// Packaged values, then remote ones over them, as the start sequence does.
ConfigTypeFiller MakeFiller(const ConfigPairs& packaged, const ConfigPairs& remote) {
    auto local =
        std::make_shared<ConfigFetcher>(std::make_shared<FakeConfigWrapper>(packaged, false), "packaged");
    local->StartFetching();
    auto main = std::make_shared<ConfigFetcher>(std::make_shared<FakeConfigWrapper>(remote), "remote");
    // The defaults come from local's pairs, so local must be started before this line. main gets
    // them before its own fetch begins.
    main->SetDefault(local->GetAllConfigPairs(), "packaged");
    main->StartFetching();
    // Blocks, with a limit of 5000 ms, so that the filler is not built over a source that is still
    // fetching.
    main->WaitFor(5000ms).Block();
    // The order matters: main is the primary source, and local is the one used when a primary
    // value cannot be applied.
    return ConfigTypeFiller(BackedUpConfigApplier(main, local));
}

const char* const kPackagedShop = R"({"LevelToShow": 4, "PricePerItem": 600})";

struct FillCase {
    const char* name;
    std::optional<std::string> packaged;  // the "shop" value of each source; nothing: the key is absent
    std::optional<std::string> remote;
    // 600 means the packaged value was used, 450 the remote one, and ShopConfig{}.PricePerItem
    // that neither was applied.
    int32_t expectedPrice;
    const char* expectedLog;  // a line the case must log; nullptr: no warning or error at all
};

class ShopFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ShopFill, OneKeyFallsBackAloneAndTheOthersStillApply) {
    const FillCase& c = GetParam();
    engine::ScopedLogCapture log;
    // slowmo exists only in the packaged source and bucks only in the remote one, so the checks
    // below show that both are still applied when shop fails.
    ConfigPairs packaged{{"slowmo", R"({"SlowmoDuration": 0.4})"}};
    ConfigPairs remote{{"bucks", R"({"BucksPerKill": 25})"}};
    if (c.packaged) packaged.emplace_back("shop", *c.packaged);
    // The remote key is spelled "Shop" and the packaged one "shop". The "remote wins" case gets
    // 450 only because keys match in any letter case.
    if (c.remote) remote.emplace_back("Shop", *c.remote);

    RumpusConfig config;
    MakeFiller(packaged, remote).Fill(config);

    EXPECT_EQ(config.Shop.PricePerItem, c.expectedPrice);
    EXPECT_FLOAT_EQ(config.Slowmo.SlowmoDuration, 0.4f);
    EXPECT_EQ(config.Bucks.BucksPerKill, 25);
    EXPECT_EQ(config.Bucks.AdMultiplier, BucksConfig{}.AdMultiplier);  // absent member: constructor value
    if (c.expectedLog == nullptr) {
        EXPECT_EQ(log->Count(engine::LogLevel::Warning) + log->Count(engine::LogLevel::Error), 0);
    } else {
        EXPECT_TRUE(log->Contains(c.expectedLog)) << c.name;
    }
}

// A remote value that cannot be applied is dropped whole: 2.7 is not cut to 2, the price stays at
// the packaged 600. In "both invalid" the packaged "[]" is well-formed JSON but a list instead of
// an object, so the constructor value remains.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopFill,
    ::testing::Values(FillCase{"packaged only", kPackagedShop, std::nullopt, 600, nullptr},
                      FillCase{"remote wins", kPackagedShop, R"({"PricePerItem": 450})", 450, nullptr},
                      FillCase{"remote not JSON", kPackagedShop, "{PricePerItem: 450", 600,
                               "Exception while applying primary config values for key shop, mc: False"},
                      FillCase{"remote wrong type", kPackagedShop, R"({"PricePerItem": "cheap"})", 600,
                               "Exception while applying primary config values for key shop"},
                      FillCase{"remote fraction", kPackagedShop, R"({"PricePerItem": 2.7})", 600,
                               "Exception while applying primary config values for key shop"},
                      FillCase{"remote null", kPackagedShop, "null", 600,
                               "Exception while applying primary config values for key shop"},
                      FillCase{"both invalid", "[]", "{", ShopConfig{}.PricePerItem,
                               "Failed to fill property with key \"shop\". The property will be unassigned."},
                      FillCase{"nowhere", std::nullopt, std::nullopt, ShopConfig{}.PricePerItem,
                               "No such key in ConfigFetcher: shop. The property will be unassigned."}),
    [](const ::testing::TestParamInfo<FillCase>& info) {
        std::string name = info.param.name;
        // gtest allows only letters, digits and underscores in these names, so "remote not JSON"
        // becomes "remote_not_JSON". The cast is needed because std::isalnum is undefined for a
        // negative char.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ConfigFilling, MultiKeyJoinsAcrossSourcesAndFallsBackAsAWhole) {
    engine::ScopedLogCapture log;
    // Only level_main and level_boss begin with "level_"; levels_order and levels_settings have an
    // s there and are read as keys of their own.
    const ConfigPairs packaged{
        {"levels_order", R"({"MainLevelsOrder": ["a", "b"]})"},
        {"levels_settings", "{}"},
        {"level_main", R"([{"LevelId": "a", "AreaId": "area_a"}, {"LevelId": "b"}])"},
        {"level_boss", R"([{"LevelId": "b", "AreaId": "area_boss", "Type": "Boss"}])"}};

    LevelBasedConfigs joined;
    // The remote key adds to the packaged ones: 2 + 1 + 1 = 4 entries. The list keeps both entries
    // for "b", and only the lookup by id settles on one.
    MakeFiller(packaged, {{"level_extra", R"([{"LevelId": "c", "AreaId": "area_c"}])"}}).Fill(joined);
    ASSERT_EQ(joined.LevelConfigs.size(), 4u);
    EXPECT_EQ(joined.GetConfigFor("b")->AreaId, "area_boss");  // a later duplicate id replaces the earlier
    EXPECT_EQ(joined.GetConfigFor("c")->AreaId, "area_c");
    EXPECT_THROW(joined.GetConfigFor("d"), LevelConfigNotFoundError);

    LevelBasedConfigs fallback;
    // "5" is valid JSON but not a list, so the whole join with the remote source is given up and
    // the packaged 2 + 1 = 3 entries are used.
    MakeFiller(packaged, {{"level_extra", "5"}}).Fill(fallback);
    EXPECT_EQ(fallback.LevelConfigs.size(), 3u);
    // The message names the shared prefix instead of level_extra, and says mc: True where the
    // single shop key gave mc: False.
    EXPECT_TRUE(log->Contains("Exception while applying primary config values for key level_, mc: True"));
    EXPECT_EQ(fallback.LevelsOrder.MainLevelsOrder, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace rumpus::configs
