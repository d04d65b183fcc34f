// The packaged configuration and text table are the game's real tuning: they must fill every
// configuration object cleanly and agree with each other.
#include <gtest/gtest.h>

#include <set>

#include "engine/log/log_sinks.h"
#include "engine/resources/resources.h"
#include "game/ads/interstitial_config.h"
#include "game/configs/fetching/resources_configs.h"
#include "game/configs/filling/config_type_filler.h"
#include "game/configs/localization/csv_reader.h"
#include "game/configs/localization/localization.h"
#include "game/levels/level_based_configs.h"
#include "game/meta/rewards/rewards_config.h"
#include "game/meta/vip/vip_rewards_config.h"
#include "game/meta/wallet/wallet_config.h"
#include "game/wiring/rumpus_config.h"

namespace rumpus::configs {
namespace {

using rumpus::ads::InterstitialConfig;
using rumpus::levels::LevelBasedConfigs;
using rumpus::meta::RewardsConfig;
using rumpus::meta::RewardType;
using rumpus::meta::VipRewardsConfig;
using rumpus::meta::WalletConfig;
using rumpus::wiring::RumpusConfig;

// Fills the configuration objects afresh for each test from the resources shipped with the game,
// so a failure here points at the content as readily as at the code.
class PackagedContent : public ::testing::Test {
  protected:
    void SetUp() override {
        auto local =
            std::make_shared<ConfigFetcher>(std::make_shared<ResourcesConfigWrapper>(), "Resources Configs");
        local->StartFetching();
        // The same fetcher is passed for both of the applier's sources, so the packaged values
        // alone decide what the objects hold.
        ConfigTypeFiller filler(BackedUpConfigApplier(local, local));
        for (IConfigurable* object :
             std::initializer_list<IConfigurable*>{&levels, &vips, &rewards, &game, &ads, &wallet}) {
            filler.Fill(*object);
        }
        table = engine::Resources::LoadText("Lockit");
    }

    // Declared first, so it is capturing before the objects below are built and filled, and any
    // warning from either step is counted.
    engine::ScopedLogCapture log;
    LevelBasedConfigs levels;
    VipRewardsConfig vips;
    RewardsConfig rewards;
    RumpusConfig game;
    InterstitialConfig ads;
    WalletConfig wallet;
    // Stays empty when the resource cannot be loaded. The text table test checks for that before
    // reading it.
    std::optional<std::string> table;
};

TEST_F(PackagedContent, FillsEveryObjectWithoutAWarning) {
    // Content that does not fit its object is expected to show up as a warning or an error in the
    // log, so a count of zero stands for a clean fill.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning) + log->Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(levels.LevelsOrder.MainLevelsOrder.empty());
    EXPECT_FALSE(vips.VipRewards.empty());
    EXPECT_FALSE(rewards.Rewards.empty());
    EXPECT_FALSE(rewards.Tasks.empty());
    EXPECT_EQ(game.Shop.Groups.size(), 4u);
    EXPECT_TRUE(ads.General.InterstitialsEnabled);
    EXPECT_EQ(wallet.Defaults.Currencies.count("Bucks"), 1u);
}

TEST_F(PackagedContent, LevelOrderRewardsAndVipsAreConsistent) {
    const auto& order = levels.LevelsOrder;
    // The start numbers below count from 1, so with 10 main levels they may be 1 to 10. An empty
    // list would make the two bounds impossible to meet together.
    const auto mainCount = static_cast<int32_t>(order.MainLevelsOrder.size());
    EXPECT_GE(order.CyclingStartNumber, 1);
    EXPECT_LE(order.CyclingStartNumber, mainCount);
    EXPECT_GE(order.RandomStartNumber, 1);
    EXPECT_LE(order.RandomStartNumber, mainCount);
    for (const auto* list : {&order.TutorialLevelsOrder, &order.MainLevelsOrder}) {
        // Each level named in an order list must have a config of its own, or the lookup throws
        // and the id is printed.
        for (const auto& id : *list) EXPECT_NO_THROW(levels.GetConfigFor(id)) << id;
    }

    // Rewards refer to their type by name, so the names are gathered first and each reward is then
    // looked up among them.
    std::set<std::string> typeNames;
    for (const auto& type : rewards.RewardTypes) {
        ASSERT_NE(type.Reward, nullptr) << type.Name;
        typeNames.insert(type.Name);
    }
    std::set<int32_t> ids;
    for (const auto& reward : rewards.Rewards) {
        EXPECT_TRUE(typeNames.count(reward.RewardType)) << reward.ItemId;
        // insert reports false in second when the id is already there, which catches a duplicate
        // on its second appearance.
        EXPECT_TRUE(ids.insert(reward.Id).second) << "duplicate reward id " << reward.Id;
    }
    // Starts at 1 because each task is compared with the one before it. Levels must rise strictly:
    // 3, 5, 5 fails at i = 2.
    for (size_t i = 1; i < rewards.Tasks.size(); ++i)
        EXPECT_LT(rewards.Tasks[i - 1].Level, rewards.Tasks[i].Level);

    for (const auto& vip : vips.VipRewards) {
        EXPECT_GT(vip.Duration, 0);
        // The result may be left empty; otherwise it must be one of the VIP's own items and be
        // listed there exactly once.
        EXPECT_TRUE(vip.Result.empty() || std::count(vip.Items.begin(), vip.Items.end(), vip.Result) == 1);
    }
}

TEST_F(PackagedContent, TextTableIsCompleteInEveryLanguageAndNamesEveryItem) {
    ASSERT_TRUE(table.has_value());
    const CsvTable csv = CsvReader().Read(*table);
    EXPECT_TRUE(csv.problems.empty());
    // Stops the test on an empty table, because front() below needs at least one row.
    ASSERT_FALSE(csv.rows.empty());
    const auto& header = csv.rows.front().cells;
    EXPECT_EQ(header, (std::vector<std::string>{"Key", "English", "Russian", "Spanish"}));
    std::set<std::string> keys;
    // Row 0 is the header, so the texts begin at 1.
    for (size_t i = 1; i < csv.rows.size(); ++i) {
        const auto& cells = csv.rows[i].cells;
        // Rows whose first cell starts with "=" are not texts, so they are exempt from the cell
        // count and the duplicate check, and their keys are not collected.
        if (cells.front().starts_with("=")) continue;
        // With the header above, a complete row has four cells: the key and three translations.
        EXPECT_EQ(cells.size(), header.size()) << "row of " << cells.front() << " lacks a translation";
        EXPECT_TRUE(keys.insert(cells.front()).second) << "duplicate key " << cells.front();
    }

    // Gathers the item ids from the shop, the rewards and the VIPs. An id may occur several times,
    // which does no harm because each is merely looked up among the keys.
    std::vector<std::string> itemIds;
    for (const auto& group : game.Shop.Groups)
        itemIds.insert(itemIds.end(), group.Items.begin(), group.Items.end());
    for (const auto& reward : rewards.Rewards) itemIds.push_back(reward.ItemId);
    for (const auto& vip : vips.VipRewards) itemIds.insert(itemIds.end(), vip.Items.begin(), vip.Items.end());
    for (const auto& id : itemIds) EXPECT_TRUE(keys.count(id)) << "no text for item " << id;
    // These keys are not taken from any item list, so the loop above would not notice if one were
    // gone.
    for (const char* key :
         {"timerHoursShort", "timerMinutesShort", "timerSecondsShort", "loadingTip1", "kickTip1"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }

    for (SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::Spanish}) {
        LocalizationSettings settings;
        // Each round offers a single language, so a table without that column has no other listed
        // language to fall back on.
        settings.Items.push_back({language, "", false});
        Localization l10n;
        l10n.Load(table, language, settings);
        EXPECT_EQ(l10n.Current(), language);
        EXPECT_FALSE(l10n.Localize("level_completed", {"7"}).empty());
    }
    // Covers the whole test, including the three loads above, on top of the filling done in SetUp.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace rumpus::configs
