/*
 * Builds saves with known contents and reads them back through the same steps as a start-up. The
 * fixture joins packer, parser and converters into one pipeline: a model becomes JSON, then packed
 * bytes, and ReadLevelAtStartUp takes the way back from the file in the scratch folder. Tests
 * mostly recognise a save by its level number. The serialization version is shared state that
 * SetUp overrides, so a derived fixture with its own SetUp has to call this one first.
 */
#pragma once
// Shared pieces of the save tests: fixed key material, a pipeline over it, small models that carry
// a recognisable level number, and a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/log/log_sinks.h"
#include "game/ads/ad_saves.h"
#include "game/levels/level_save.h"
#include "game/meta/rewards/rewards_save.h"
#include "game/meta/shop/part_saves.h"
#include "game/meta/vip/vip_save.h"
#include "game/meta/wallet/wallet_save.h"
#include "game/saves/save_converter.h"
#include "game/saves/save_io.h"
#include "game/saves/save_pipeline.h"
#include "game/saves/serialization_version.h"
#include "support/engine_fixture.h"

namespace saves_test {

using namespace rumpus::saves;
using namespace rumpus::ads;
using namespace rumpus::levels;
using namespace rumpus::meta;

// The bytes differ from one another, so a swapped or shifted byte would change the key: the key
// data runs 1, 8, 15 up to 218, and the salt counts down from 200 to 193. The uint8_t counters
// work only while both sizes stay at 255 or below; with a larger bound they would wrap and the
// loop would not end.
inline SaveKeyMaterial TestKeyMaterial() {
    SaveKeyMaterial m;
    for (uint8_t i = 0; i < SaveKeyMaterial::kKeyDataBytes; ++i)
        m.keyData.push_back(static_cast<uint8_t>(i * 7 + 1));
    for (uint8_t i = 0; i < SaveKeyMaterial::kSaltBytes; ++i) m.salt.push_back(static_cast<uint8_t>(200 - i));
    return m;
}

// The default time is a fixed moment, not the clock, so two models of the same level carry the
// same save date.
inline SaveModel LevelModel(int32_t level,
                            UtcTime time = UtcTime{std::chrono::milliseconds{1'700'000'000'000}}) {
    auto component = std::make_shared<LevelSave>();
    component->level = level;
    return SaveModel{SerializationHeader(time), {component}, nullptr};
}

// Counts milliseconds from the start of 1970, in UTC: At(1'500'000'000'001) is one millisecond
// past a whole second.
inline UtcTime At(int64_t ms) { return UtcTime{std::chrono::milliseconds{ms}}; }

// Every stored component, each with something in it.
inline SaveModel FullModel() {
    auto wallet = std::make_shared<WalletSave>();
    wallet->accounts = {{"Bucks", 1250.5, 300.0}, {"Gems", 3.0, 0.0}};
    auto level = std::make_shared<LevelSave>();
    level->level = 42;
    auto vips = std::make_shared<VipSave>();
    vips->vipsData = {{"vip_ninja", 5, 2}};
    auto hands = std::make_shared<HandSaveData>();
    hands->currentPartItemId = "h_gold";
    hands->unlockedPartItems = {"default", "h_gold"};
    auto legs = std::make_shared<LegSaveData>();
    legs->currentPartItemId = "l_blade";
    legs->unlockedPartItems = {"default", "l_blade", "l_gun"};
    auto weapons = std::make_shared<WeaponPartSaveData>();
    // Two weapons share one part on purpose: there are three choices but only two unlocked items,
    // so the two collections can not be mixed up unnoticed.
    weapons->currentPartItemIds = {
        {"Pistol", "w_pistol_default"}, {"Any", "w_pistol_default"}, {"Uzi", "w_uzi_red"}};
    weapons->unlockedPartItems = {"w_pistol_default", "w_uzi_red"};
    auto rewards = std::make_shared<RewardsSaveData>();
    // The pairs of flags differ from entry to entry, so swapping the two fields would change the
    // second reward.
    rewards->rewards = {{1, true, true}, {2, false, true}, {3, false, false}};
    auto ads = std::make_shared<AdDisableSaveData>();
    ads->shouldDisable = true;
    auto advertiser = std::make_shared<AdvertiserSaveData>();
    // The first time ends in 456 milliseconds, so a conversion that rounds to whole seconds would
    // not give it back.
    advertiser->watchedAdsInfo = {{"LevelCompleted", At(1'700'000'123'456), "Watched"},
                                  {"Shop", At(1'600'000'000'000), "Closed"}};
    auto interstitial = std::make_shared<InterstitialSaveData>();
    interstitial->isInterstitialDisable = true;
    interstitial->placementForItems = {{"LevelCompleted", {{At(1'500'000'000'001)}}}};
    return SaveModel{SerializationHeader(At(1'700'000'999'000)),
                     {wallet, level, vips, hands, legs, weapons, rewards, ads, advertiser, interstitial},
                     nullptr};
}

// Replaces the whole file. The folder has to exist already, since opening a stream does not create
// it.
inline void WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The stream buffer iterators take each byte as it is, without skipping whitespace. A missing file
// gives an empty vector, not an error.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sets the current version to 10 and the minimum to 9 directly, so these tests need no
        // settings asset. TearDown takes it back, because the override outlives the fixture.
        Serialization::Override({10, 9});
        dir_ = testing_support::ScratchDir("saves");
        packer_ = std::make_shared<SavePacker>(TestKeyMaterial());
        parser_ = std::make_shared<SaveParser>();
        // The converters are added through a local, since converter_ points to a const interface.
        // The 9 given to the first one matches the minimum version set above.
        auto converter = std::make_shared<SaveConverter>();
        converter->AddConverter(std::make_shared<DropOlderSavesConverter>(9));
        converter->AddConverter(std::make_shared<TaskSaveConverter>());
        converter_ = converter;
        pipeline_ = std::make_shared<SavePipeline>(packer_, parser_, converter_);
    }
    void TearDown() override { Serialization::ResetToAsset(); }

    std::vector<uint8_t> Pack(const SaveModel& model) const { return packer_->Pack(parser_->ToJson(model)); }
    std::vector<uint8_t> PackLevel(int32_t level) const { return Pack(LevelModel(level)); }
    std::filesystem::path SaveFile() const { return dir_ / SaveFileStore::kFileName; }

    // The level a fresh start-up read finds in the folder: nothing when it starts from defaults,
    // -1 when the read is corrupted.
    std::optional<int32_t> ReadLevelAtStartUp() {
        // A new worker and store make the read depend on what is on disk, not on anything the
        // writer's own worker still holds in memory.
        LocalSaveWorker worker(std::make_shared<SaveFileStore>(SaveFile()));
        const auto result = pipeline_->GetSaveModel(worker);
        // Errors are checked before the model, so a corrupted read is not taken for an empty
        // folder, which has no model either.
        if (result.HasErrors) return -1;
        if (!result.Model) return std::nullopt;
        return result.Model->Get<LevelSave>().level;
    }

    // As a member, the capture is in place before SetUp runs and lasts until after TearDown, so
    // messages from both are caught too.
    engine::ScopedLogCapture log_;
    std::filesystem::path dir_;
    std::shared_ptr<SavePacker> packer_;
    std::shared_ptr<SaveParser> parser_;
    std::shared_ptr<const ISaveConverter> converter_;
    std::shared_ptr<SavePipeline> pipeline_;
};

}  // namespace saves_test
