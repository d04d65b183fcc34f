/*
 * Runs saves of older, current and newer versions through the converters and compares the
 * resulting JSON. Several tests then parse that JSON into the save model, which shows that the
 * converted document can really be loaded. Most use the converter supplied by the base fixture;
 * tests about ordering and newer saves build a SaveConverter of their own with chosen steps.
 */
#include "saves_test_support.h"

namespace {

using namespace saves_test;

class SaveConverterTest : public SavesTest {
  protected:
    // ConvertToLatest edits the optional in place, so the document is taken by value and the
    // converted copy handed back.
    std::optional<Json> Convert(Json document) const {
        std::optional<Json> d = std::move(document);
        converter_->ConvertToLatest(d);
        return d;
    }
};

// The nested reward flags move up beside the Id, and a flag missing from the old task, like
// IsTaken of task 5, is written out as false.
TEST_F(SaveConverterTest, VersionNineTasksBecomeTheRewardsComponent) {
    const auto converted = Convert(Json::parse(R"({
        "header": {"saveDate": {"$date": "2022-01-01T00:00:00.000Z"}, "serializationVersion": 9},
        "LevelSave": {"Level": 4},
        "Tasks": {"TaskItems": [
            {"Id": 3, "RewardSaveData": {"IsTaken": true, "IsWatched": true}},
            {"Id": 5, "RewardSaveData": {"IsWatched": true}}]}})"));
    EXPECT_FALSE(converted->contains("Tasks"));
    EXPECT_EQ((*converted)["Rewards"],
              Json::parse(R"({"Rewards": [{"Id": 3, "IsTaken": true, "IsWatched": true},
                                                                  {"Id": 5, "IsTaken": false, "IsWatched": true}]})"));
    // The version goes in as the number 9 and comes out as text; the parser turns it back into the
    // integer 10 below.
    EXPECT_EQ((*converted)["header"]["serializationVersion"], "10");
    EXPECT_TRUE(
        log_->Contains("Using <color=yellow>TaskSaveConverter</color> to convert save into "
                       "<color=green>10</color> version"));
    const auto model = parser_->FromJson(converted);
    EXPECT_EQ(model->Header.Version(), 10);
    EXPECT_EQ(model->Get<RewardsSaveData>().rewards.size(), 2u);
    EXPECT_EQ(model->Get<LevelSave>().level, 4);
}

TEST_F(SaveConverterTest, VersionNineEdgeCasesKeepTheProgress) {
    const auto emptyTasks =
        Convert(Json::parse(R"({"header": {"serializationVersion": 9}, "Tasks": {"TaskItems": []}})"));
    // An empty task list still produces an empty Rewards component, unlike a save with no Tasks,
    // which gets none.
    EXPECT_EQ((*emptyTasks)["Rewards"], Json::parse(R"({"Rewards": []})"));
    EXPECT_FALSE(emptyTasks->contains("Tasks"));

    // No "Tasks" at all: only the version moves on, the other components stay.
    const auto noTasks =
        Convert(Json::parse(R"({"header": {"serializationVersion": "9"}, "LevelSave": {"Level": 8}})"));
    EXPECT_EQ((*noTasks)["LevelSave"]["Level"], 8);
    EXPECT_FALSE(noTasks->contains("Rewards"));
    EXPECT_EQ(parser_->FromJson(noTasks)->Header.Version(), 10);
}

TEST_F(SaveConverterTest, VersionNineTasksWithoutAnIntegerIdAreDroppedAndOddFlagsReadFalse) {
    // Six entries lack a usable Id: absent, text, a fraction, 4294967296 (2^32, which would wrap
    // to 0 in 32 bits), one below the int32 minimum, and a bare 7. Tasks 2 and 6 stay because
    // their Id is good; only real booleans count as flags, so "true", 1 and an array all read as
    // false.
    const auto converted =
        Convert(Json::parse(R"({"header": {"serializationVersion": 9}, "Tasks": {"TaskItems": [
        {"RewardSaveData": {"IsTaken": true}},
        {"Id": "3", "RewardSaveData": {"IsTaken": true}},
        {"Id": 1.5},
        {"Id": 4294967296},
        {"Id": -2147483649},
        7,
        {"Id": 2, "RewardSaveData": {"IsTaken": "true", "IsWatched": 1}},
        {"Id": 6, "RewardSaveData": [true]},
        {"Id": 8, "RewardSaveData": {"IsTaken": true, "IsWatched": false}}]}})"));
    EXPECT_EQ((*converted)["Rewards"]["Rewards"], Json::parse(R"([
        {"Id": 2, "IsTaken": false, "IsWatched": false},
        {"Id": 6, "IsTaken": false, "IsWatched": false},
        {"Id": 8, "IsTaken": true, "IsWatched": false}])"));
    EXPECT_EQ(log_->Count("of the version-9 save has no integer Id: dropped"), 6);
    const auto model = parser_->FromJson(converted);
    EXPECT_EQ(model->Get<RewardsSaveData>().rewards.size(), 3u) << "the converted save reads whole";
}

TEST_F(SaveConverterTest, ConvertersRunByGoalAndReadTheVersionAsNumberOrText) {
    SaveConverter chain;
    // Added in reverse on purpose: starting from version 10, the result "12" needs the step to 11
    // to run before the step to 12.
    chain.AddConverter(std::make_shared<NewContentSaveConverter>(11, 12));
    chain.AddConverter(std::make_shared<NewContentSaveConverter>(10, 11));
    for (const Json& version : {Json(10), Json("10"), Json(10.0)}) {
        std::optional<Json> d = Json{{"header", {{"serializationVersion", version}}}};
        chain.ConvertToLatest(d);
        EXPECT_EQ((*d)["header"]["serializationVersion"], "12") << version.dump();
    }
    // Out-of-range doubles must be refused before any conversion (the sanitizer build traps one).
    for (const Json& version : {Json("10a"), Json(10.5), Json(1e20), Json(-1e20), Json(2147483648.0)}) {
        std::optional<Json> bad = Json{{"header", {{"serializationVersion", version}}}};
        EXPECT_THROW(chain.ConvertToLatest(bad), SaveFormatError) << version.dump();
    }
    // The int32 minimum itself is in range and must be accepted.
    EXPECT_EQ(ReadVersion(Json(-2147483648.0)), INT32_MIN);
    // With no save to convert, the chain leaves the optional empty instead of creating a document.
    std::optional<Json> none;
    chain.ConvertToLatest(none);
    EXPECT_FALSE(none.has_value());
}

TEST_F(SaveConverterTest, OldSavesStartFreshAndSavesFromNewerBuildsKeepOnlyTheHeader) {
    const auto old =
        Convert(Json::parse(R"({"header": {"serializationVersion": 8}, "LevelSave": {"Level": 8}})"));
    // Version 8 is too old to carry over: its LevelSave is gone, but the result still parses as a
    // valid save without components.
    EXPECT_TRUE(parser_->FromJson(old)->Components.empty());

    SaveConverter newer;
    // Given 10, this converter takes the version 14 save down to its header alone and stamps it
    // "11", so the level from the newer build is not read.
    newer.AddConverter(std::make_shared<SaveFromNewVersionConverter>(10));
    std::optional<Json> d =
        Json::parse(R"({"header": {"serializationVersion": 14}, "LevelSave": {"Level": 8}})");
    newer.ConvertToLatest(d);
    EXPECT_EQ(d->size(), 1u);
    EXPECT_EQ((*d)["header"]["serializationVersion"], "11");
}

}  // namespace
