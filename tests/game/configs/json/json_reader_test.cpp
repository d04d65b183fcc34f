/*
 * Checks how JSON text becomes typed configuration objects through ParseJson, and how WriteJson
 * turns them back. A small struct of plain fields covers number ranges and type strictness, and
 * real configuration types cover enumerations, lists, maps and members whose class is chosen by
 * "$type". Input that does not fit must end in a JsonReadError, while an absent or null plain
 * member keeps the value the object was built with.
 */
#include "game/configs/json/json_reader.h"

#include <gtest/gtest.h>

#include "game/meta/rewards/rewards_config.h"
#include "game/meta/wallet/wallet_config.h"
#include "game/wiring/rumpus_config.h"

namespace rumpus::configs {
namespace {

using rumpus::meta::HandRewardData;
using rumpus::meta::LegRewardData;
using rumpus::meta::RewardType;
using rumpus::meta::RewardTypeConfig;
using rumpus::meta::WalletDefaults;
using rumpus::meta::WeaponRewardData;
using rumpus::wiring::ShopConfig;
using rumpus::wiring::ShopGroup;
using rumpus::wiring::ShopGroupConfig;

// The built values 7 and "kept" make a member the reader left alone easy to tell from one it has
// set.
struct Numbers {
    int32_t Int = 7;
    int64_t Long = 7;
    float Float = 7.0f;
    bool Flag = false;
    std::string Text = "kept";

    // Ties each JSON name to its field; this tuple is what describes the struct to the reader.
    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Int", &Numbers::Int), Member("Long", &Numbers::Long),
                               Member("Float", &Numbers::Float), Member("Flag", &Numbers::Flag),
                               Member("Text", &Numbers::Text));
    }
};

struct StrictCase {
    const char* json;
    bool accepted;
};

class StrictNumbers : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictNumbers, AcceptOnlyValuesThatFitTheField) {
    const StrictCase& c = GetParam();
    if (c.accepted) {
        EXPECT_NO_THROW(ParseJson<Numbers>(c.json)) << c.json;
    } else {
        EXPECT_THROW(ParseJson<Numbers>(c.json), JsonReadError) << c.json;
    }
}

// The value counts, not the notation: 2.0 and 1e2 are whole and fit an int, 2.7 is not. 2147483648
// and -2147483649 lie one step outside int32_t, 18446744073709551615 and 9.3e18 are above the
// int64_t limit of about 9.22e18, and 1e39 is above the float limit of about 3.4e38. Nothing is
// converted between kinds, so "2" is no number and 1 is no flag.
INSTANTIATE_TEST_SUITE_P(
    Table, StrictNumbers,
    ::testing::Values(StrictCase{R"({"Int": 2})", true}, StrictCase{R"({"Int": 2.0})", true},
                      StrictCase{R"({"Int": 1e2})", true}, StrictCase{R"({"Int": 2.7})", false},
                      StrictCase{R"({"Int": 5e9})", false}, StrictCase{R"({"Int": 2147483648})", false},
                      StrictCase{R"({"Int": -2147483649})", false}, StrictCase{R"({"Int": "2"})", false},
                      StrictCase{R"({"Int": true})", false}, StrictCase{R"({"Long": 5e9})", true},
                      StrictCase{R"({"Long": 18446744073709551615})", false},
                      StrictCase{R"({"Long": 9.3e18})", false}, StrictCase{R"({"Float": 3})", true},
                      StrictCase{R"({"Float": 1e39})", false}, StrictCase{R"({"Flag": 1})", false},
                      StrictCase{R"({"Text": 5})", false}, StrictCase{R"([1, 2])", false},
                      StrictCase{R"(null)", false}, StrictCase{R"({"Int": )", false}));

TEST(JsonReader, ReadsValuesAndKeepsAbsentOrNullMembers) {
    // Text is left out on purpose, to compare an absent member with the null given for Float.
    const Numbers n = ParseJson<Numbers>(R"({"Int": 1e2, "Long": 5e9, "Float": null, "flag": true})");
    EXPECT_EQ(n.Int, 100);
    EXPECT_EQ(n.Long, 5000000000);
    EXPECT_FLOAT_EQ(n.Float, 7.0f);  // null keeps the built value
    EXPECT_TRUE(n.Flag);             // member names match in any letter case, as the standard reader does
    EXPECT_EQ(n.Text, "kept");
}

TEST(JsonReader, ErrorNamesThePathOfTheBadValue) {
    try {
        // "Legs" is a known group and "Hats" is not, so the error belongs to the second element,
        // which has index 1 in the path.
        ParseJson<ShopConfig>(R"({"Groups": [{"Name": "Legs"}, {"Name": "Hats"}]})");
        // Without this line the test would pass when nothing is thrown at all.
        FAIL() << "expected an error";
    } catch (const JsonReadError& error) {
        EXPECT_NE(std::string(error.what()).find("$.Groups[1].Name"), std::string::npos) << error.what();
    }
}

TEST(JsonReader, EnumerationsByNameOrByAMemberNumber) {
    EXPECT_EQ(ParseJson<ShopGroupConfig>(R"({"Name": "Riffles"})").Name, ShopGroup::Riffles);
    EXPECT_EQ(ParseJson<ShopGroupConfig>(R"({"Name": "shotguns"})").Name, ShopGroup::Shotguns);
    EXPECT_EQ(ParseJson<ShopGroupConfig>(R"({"Name": 1})").Name, ShopGroup::Pistols);
    // A number must be that of an existing member: 1 is Pistols, but 9 belongs to none, and 1.5 is
    // not whole.
    EXPECT_THROW(ParseJson<ShopGroupConfig>(R"({"Name": 9})"), JsonReadError);
    EXPECT_THROW(ParseJson<ShopGroupConfig>(R"({"Name": 1.5})"), JsonReadError);
}

TEST(JsonReader, ListsRejectNullElements) {
    // A null member can keep its built value, but a list element or a map value has none to keep,
    // so null is an error there.
    EXPECT_THROW(ParseJson<ShopGroupConfig>(R"({"Items": ["a", null]})"), JsonReadError);
    EXPECT_EQ(ParseJson<WalletDefaults>(R"({"currencies": {"Bucks": 250}})").Currencies.at("Bucks"), 250);
    EXPECT_THROW(ParseJson<WalletDefaults>(R"({"currencies": {"Bucks": null}})"), JsonReadError);
}

TEST(JsonReader, TypeMemberPicksOnlyConfigurationClasses) {
    auto types = ParseJson<std::vector<RewardTypeConfig>>(
        R"([{"Name": "leg", "Reward": {"$type": "LegRewardData"}},
            {"Name": "hand", "Reward": {"$type": "HandRewardData"}}])");
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].Reward->Type(), RewardType::Leg);
    EXPECT_EQ(types[1].Reward->Type(), RewardType::Hand);
    // A name outside the known reward classes is refused, so the text cannot choose an arbitrary
    // type.
    EXPECT_THROW(ParseJson<RewardTypeConfig>(R"({"Reward": {"$type": "System.Diagnostics.Process"}})"),
                 JsonReadError);
    // Reward has no usable default: an object without "$type" fails, and so does leaving the
    // member out, unlike the plain fields of Numbers.
    EXPECT_THROW(ParseJson<RewardTypeConfig>(R"({"Reward": {}})"), JsonReadError);
    EXPECT_THROW(ParseJson<RewardTypeConfig>(R"({"Name": "leg"})"), JsonReadError);  // found by fuzzing
}

TEST(JsonReader, WritesWhatItReads) {
    const auto shop = ParseJson<ShopConfig>(
        R"({"LevelToShow": 4, "PricePerItem": 600, "Groups": [{"Name": "Pistols", "Items": ["w_pistol_gold"]}]})");
    const Json written = WriteJson(shop);
    // Enumerations are written by name, not as the number 1, and the dumped text must parse back
    // to the same items.
    EXPECT_EQ(written["Groups"][0]["Name"], "Pistols");
    EXPECT_EQ(ParseJson<ShopConfig>(written.dump()).Groups[0].Items,
              std::vector<std::string>{"w_pistol_gold"});
    // "$type" has to be written too, because the reader rejects a Reward without it.
    EXPECT_EQ(WriteJson(ParseJson<RewardTypeConfig>(
                  R"({"Reward": {"$type": "WeaponRewardData"}})"))["Reward"]["$type"],
              "WeaponRewardData");
}

}  // namespace
}  // namespace rumpus::configs
