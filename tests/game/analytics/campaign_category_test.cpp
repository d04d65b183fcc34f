// The campaign's category, by the marketing naming rules, for texts of any length.
#include "game/analytics/attribution/campaign_category.h"

#include <gtest/gtest.h>

namespace rumpus::analytics {
namespace {

TEST(CampaignCategory, NamingRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"0|a|b|Shooter|x", "shooter"},
        {"0|a|b|Shooter", "shooter"},
        {"0|a|b", "other"},
        {"0|", "other"},
        {"0|a|b||x", ""},
        {"[install] spring", "install"},
        {"spring [INSTALL_us] wide", "install"},
        {"[installs", "other"},
        {"[purchasers][x]", "purch"},
        {"[Value_high]", "value"},
        // The earlier word wins over the later one, wherever they stand.
        {"[value][install]", "install"},
        {"[a][b][c][Puzzle]", "Puzzle"},
        {"[a] [b]\t[c]  [Puzzle] [more]", "Puzzle"},
        {"[a][b][c]", "other"},
        {"[a][b]x[c][d][Arcade]", "Arcade"},
        {"[a][b][c][]", ""},
        {"spring sale", "other"},
        {"", "other"},
        {"1|a|b|Shooter", "other"},
    };
    for (const auto& [campaign, category] : cases) {
        SCOPED_TRACE(campaign);
        EXPECT_EQ(ExtractCategory(campaign), category);
    }
}

// A long campaign is scanned, not recursed over: a library regex would exhaust the stack here.
TEST(CampaignCategory, AVeryLongCampaignIsScannedWithoutRecursion) {
    std::string campaign = "[a][b][c][" + std::string(4'000'000, 'x') + "]";
    EXPECT_EQ(ExtractCategory(campaign).size(), 4'000'000u);
    std::string unclosed(4'000'000, '[');
    EXPECT_EQ(ExtractCategory(unclosed), "other");
    std::string pipes = "0|a|b|Genre|" + std::string(4'000'000, '|');
    EXPECT_EQ(ExtractCategory(pipes), "genre");
}

}  // namespace
}  // namespace rumpus::analytics
