// Files written by an earlier build (with the shipped key material) must keep reading, and the
// encoder must keep producing exactly that layout.
#include "game/saves/bson_json.h"
#include "game/saves/encryption_helper.h"
#include "saves_test_support.h"
#include "support/test_paths.h"

namespace {

using namespace saves_test;

std::filesystem::path Fixture(const std::string& name) {
    return testing_support::TestsDir() / "game" / "saves" / "fixtures" / name;
}

Json FixtureJson(const std::string& name) {
    std::ifstream in(Fixture(name));
    return Json::parse(in);
}

class SaveFixtureTest : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        shipped_ = std::make_shared<SavePacker>();  // the packaged key material
        pipeline_ = std::make_shared<SavePipeline>(shipped_, parser_, converter_);
    }
    std::shared_ptr<SavePacker> shipped_;
};

TEST_F(SaveFixtureTest, TheStoredLayoutIsIvThenCbcBlocksOfTheBsonDocument) {
    const auto file = ReadBytes(Fixture("save_v10.dat"));
    ASSERT_EQ((file.size() - kAesBlockBytes) % kAesBlockBytes, 0u);
    const auto material = SaveKeyMaterial::Load();
    const auto key = EncryptionHelper::GenerateKey(material.keyData, material.salt, 16);
    const auto expectedBson = JsonToBson(FixtureJson("save_v10.json"));
    EXPECT_EQ(EncryptionHelper::Decrypt(key, file), expectedBson);
    const std::span<const uint8_t> iv(file.data(), kAesBlockBytes);
    EXPECT_EQ(EncryptionHelper::EncryptWithIv(key, iv, expectedBson), file)
        << "the encoder no longer writes this file";
    // PKCS#7: the ciphertext is the BSON rounded up to the next whole block.
    EXPECT_EQ(file.size() - kAesBlockBytes, (expectedBson.size() / kAesBlockBytes + 1) * kAesBlockBytes);
}

// What a model is written as must not change: a save read back and one made in code, each against
// the plaintext an earlier build wrote for it.
TEST_F(SaveFixtureTest, AFixedSaveIsWrittenAsTheSameBytes) {
    const auto material = SaveKeyMaterial::Load();
    const auto key = EncryptionHelper::GenerateKey(material.keyData, material.salt, 16);
    SaveModel read = *pipeline_->Decode(ReadBytes(Fixture("save_v10.dat")));
    read.Members = nullptr;  // only what the components write
    const struct {
        const char* what;
        SaveModel model;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"the version-10 fixture read back", read,
         EncryptionHelper::Decrypt(key, ReadBytes(Fixture("save_v10.dat")))},
        {"every component made in code", FullModel(), ReadBytes(Fixture("full_model.bson"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonToBson(parser_->ToJson(c.model)), c.expected) << c.what;
    }
}

TEST_F(SaveFixtureTest, AnEarlierBuildsSaveReadsIntoTheModel) {
    const auto model = pipeline_->Decode(ReadBytes(Fixture("save_v10.dat")));
    EXPECT_EQ(model->Header.Version(), 10);
    EXPECT_EQ(FormatIsoUtc(model->TimeStamp()), "2024-03-05T10:20:30.456Z");
    EXPECT_EQ(model->Get<LevelSave>().level, 17);
    EXPECT_EQ(model->Get<WalletSave>().accounts, (std::vector<AccountSave>{{"Bucks", 1500.0, 250.0}}));
    EXPECT_EQ(model->Get<AdvertiserSaveData>().watchedAdsInfo.at(0).watchResult, "Watched");
    EXPECT_EQ(model->Components.size(), 9u);
}

TEST_F(SaveFixtureTest, AVersionNineSaveIsConvertedOnRead) {
    const auto model = pipeline_->Decode(ReadBytes(Fixture("save_v9_tasks.dat")));
    EXPECT_EQ(model->Header.Version(), 10);
    EXPECT_EQ(model->Get<LevelSave>().level, 6);
    EXPECT_EQ(model->Get<RewardsSaveData>().rewards,
              (std::vector<RewardSaveData>{{1, true, true}, {2, false, true}, {3, false, false}}));
}

}  // namespace
