/*
 * Checks the stored form of a save layer by layer: components to a JSON document, the document to
 * BSON, and BSON to an encrypted file with its vector in front. Most tests pack a model from the
 * shared fixture, decode it through the pipeline and compare the result; some open a layer
 * directly with EncryptionHelper or libbson, so that a mistake made alike in writing and reading
 * still shows. The rest feed in plain text, damaged bytes and unknown members, and check what is
 * rejected, what is read and what is kept for the next write.
 */
#include <bson/bson.h>

#include "game/saves/bson_json.h"
#include "game/saves/encryption_helper.h"
#include "saves_test_support.h"

namespace {

using namespace saves_test;
using namespace std::chrono;

template <class T>
void ExpectSameComponent(const SaveModel& a, const SaveModel& b) {
    // Get throws when the component is missing, so a lost component fails the test as surely as a
    // changed one.
    EXPECT_EQ(a.Get<T>(), b.Get<T>()) << typeid(T).name();
}

class SaveFormatTest : public SavesTest {};

TEST_F(SaveFormatTest, EveryStoredComponentSurvivesAWriteAndRead) {
    const SaveModel model = FullModel();
    const auto read = pipeline_->Decode(Pack(model));
    // The count catches a component lost or added on the way, but not a wrong value. A new stored
    // component therefore needs its own comparison below.
    ASSERT_EQ(read->Components.size(), model.Components.size());
    ExpectSameComponent<WalletSave>(model, *read);
    ExpectSameComponent<LevelSave>(model, *read);
    ExpectSameComponent<VipSave>(model, *read);
    ExpectSameComponent<HandSaveData>(model, *read);
    ExpectSameComponent<LegSaveData>(model, *read);
    ExpectSameComponent<WeaponPartSaveData>(model, *read);
    ExpectSameComponent<RewardsSaveData>(model, *read);
    ExpectSameComponent<AdDisableSaveData>(model, *read);
    ExpectSameComponent<AdvertiserSaveData>(model, *read);
    ExpectSameComponent<InterstitialSaveData>(model, *read);
    EXPECT_EQ(read->Header.Version(), 10);
    EXPECT_EQ(read->TimeStamp(), At(1'700'000'999'000));
    // Components come back in the order they were written.
    EXPECT_NE(dynamic_cast<const WalletSave*>(read->Components.front().get()), nullptr);
}

TEST_F(SaveFormatTest, TheDocumentHasTheHeaderFirstThenComponentsByName) {
    const Json document = parser_->ToJson(FullModel());
    std::vector<std::string> names;
    for (const auto& [name, value] : document.items()) names.push_back(name);
    // The order is not alphabetical, so this also pins that the document keeps its members in the
    // order they were added.
    EXPECT_EQ(names,
              (std::vector<std::string>{"header", "Wallet", "LevelSave", "Vips", "Hands", "Legs", "Weapons",
                                        "Rewards", "Ads", "AdvertiserSaveData", "Interstitial"}));
    EXPECT_EQ(document["header"]["serializationVersion"], 10);
    // Dates as milliseconds in the document, as text for people.
    EXPECT_EQ(document["header"]["saveDate"], (Json{{"$date", 1'700'000'999'000}}));
    // The result is a changed copy: dates are converted even deep inside arrays and keep their
    // milliseconds, while members without dates, such as LevelSave, stay equal to the original.
    const Json shown = WithDatesAsText(document);
    EXPECT_EQ(shown["header"]["saveDate"]["$date"], "2023-11-14T22:29:59.000Z");
    EXPECT_EQ(shown["Interstitial"]["PlacementForItems"]["LevelCompleted"][0]["ShowTime"]["$date"],
              "2017-07-14T02:40:00.001Z");
    EXPECT_EQ(shown["LevelSave"], document["LevelSave"]);
    EXPECT_EQ(document["Wallet"]["accounts"][0],
              (Json{{"currency", "Bucks"}, {"amount", 1250.5}, {"spent", 300.0}}));
    EXPECT_EQ(document["Weapons"]["CurrentPartItemIds"]["Uzi"], "w_uzi_red");
}

TEST_F(SaveFormatTest, TwoWritesOfOneModelDifferButReadTheSame) {
    const SaveModel model = FullModel();
    const auto a = Pack(model);
    const auto b = Pack(model);
    // The first 16 bytes are the vector. Were it the same in both files, equal saves would give
    // equal ciphertext.
    EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + 16),
              std::vector<uint8_t>(b.begin(), b.begin() + 16));
    EXPECT_NE(a, b);
    EXPECT_EQ(parser_->ToJson(*pipeline_->Decode(a)), parser_->ToJson(*pipeline_->Decode(b)));
}

TEST_F(SaveFormatTest, TheFileIsAnIvThenAesCbcOverBsonWithAUtcDateTime) {
    const auto bytes = Pack(LevelModel(7, At(1'700'000'000'123)));
    // The smallest possible file is the vector and one cipher block, 16 + 16 bytes.
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ((bytes.size() - 16) % 16, 0u);
    const auto key = EncryptionHelper::GenerateKey(TestKeyMaterial().keyData, TestKeyMaterial().salt, 16);
    const auto plain = EncryptionHelper::Decrypt(key, bytes);
    bson_t doc;
    // The document is a view into plain, not a copy, so plain has to outlive it.
    ASSERT_TRUE(bson_init_static(&doc, plain.data(), plain.size()));
    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "header"));
    bson_iter_t header;
    ASSERT_TRUE(bson_iter_recurse(&it, &header));
    // bson_iter_find searches forward from where the iterator stands. The date is looked up before
    // the version because it is stored first; the other way round, the second search would miss
    // it.
    ASSERT_TRUE(bson_iter_find(&header, "saveDate"));
    EXPECT_EQ(bson_iter_type(&header), BSON_TYPE_DATE_TIME);
    EXPECT_EQ(bson_iter_date_time(&header), 1'700'000'000'123);
    ASSERT_TRUE(bson_iter_find(&header, "serializationVersion"));
    EXPECT_EQ(bson_iter_type(&header), BSON_TYPE_INT32);
    // Starts again from the beginning of the whole document, as the iterator was standing on the
    // header.
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "LevelSave"));
    EXPECT_EQ(bson_iter_type(&it), BSON_TYPE_DOCUMENT);
}

TEST_F(SaveFormatTest, Utf16JsonTextReadsWithAWarning) {
    const std::string text = R"({"header":{"saveDate":"2024-01-02T03:04:05Z","serializationVersion":10},)"
                             R"("LevelSave":{"Level":12},"Hands":{"CurrentPartItemId":"h_\u00e9t\u00e9"}})";
    const auto read = pipeline_->Decode(ToUtf16Le(text));
    EXPECT_EQ(read->Get<LevelSave>().level, 12);
    EXPECT_EQ(read->Get<HandSaveData>().currentPartItemId, "h_\xc3\xa9t\xc3\xa9");
    // A date given as text is accepted as well as one in milliseconds; without a fraction it gets
    // .000.
    EXPECT_EQ(FormatIsoUtc(read->TimeStamp()), "2024-01-02T03:04:05.000Z");
    EXPECT_EQ(log_->Count("Can not decrypt save. May be, raw data is a text string"), 1);
}

TEST_F(SaveFormatTest, DocumentsThatDoNotFitAreRejectedAndOddOnesRead) {
    struct Case {
        const char* name;
        std::string text;
        bool reads;
    };
    // The cases that read all carry level 3, so the loop can check that the known component was
    // still found beside the odd part.
    const Case cases[] = {
        {"unknown member ignored",
         R"({"header":{"serializationVersion":10},"Mystery":{"a":1},"LevelSave":{"Level":3}})", true},
        {"no header", R"({"LevelSave":{"Level":3}})", true},
        {"two headers", R"({"header":{"serializationVersion":10},"header":{"serializationVersion":10}})",
         false},
        {"member of the wrong type",
         R"({"header":{"serializationVersion":10},"LevelSave":{"Level":"three"}})", false},
        {"component not an object", R"({"header":{"serializationVersion":10},"LevelSave":[3]})", false},
        {"root not an object", R"([1,2,3])", false},
        {"version not numeric", R"({"header":{"serializationVersion":"ten"}})", false},
        {"not JSON at all", "level three", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reads) {
            const auto model = pipeline_->Decode(ToUtf16Le(c.text));
            EXPECT_EQ(model->Get<LevelSave>().level, 3);
        } else {
            EXPECT_THROW(pipeline_->Decode(ToUtf16Le(c.text)), std::exception);
        }
    }
    const auto headerless = pipeline_->Decode(ToUtf16Le(R"({"LevelSave":{"Level":3}})"));
    // A missing header is filled in with the current version and the present time; five seconds
    // leave room for a slow run.
    EXPECT_EQ(headerless->Header.Version(), 10);
    EXPECT_LE(SecondsBetween(headerless->TimeStamp(), UtcNow()), 5.0);
}

TEST_F(SaveFormatTest, ADuplicateHeaderInsideTheBsonIsRejected) {
    bson_t doc;
    bson_init(&doc);
    for (int i = 0; i < 2; ++i) {
        bson_t header;
        // The child document is written into the parent's buffer, so the parent must not be
        // appended to until the matching end call. libbson does not refuse a repeated key, which
        // is what makes this document possible.
        bson_append_document_begin(&doc, "header", -1, &header);
        bson_append_int32(&header, "serializationVersion", -1, 10);
        bson_append_document_end(&doc, &header);
    }
    // This points into the buffer of doc, so doc is destroyed after the check and not before.
    const std::span<const uint8_t> plain(bson_get_data(&doc), doc.len);
    EXPECT_THROW(BsonToJson(plain), SaveFormatError);
    bson_destroy(&doc);
}

TEST_F(SaveFormatTest, DamagedBytesNeverReadAsASave) {
    const auto good = Pack(FullModel());
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    damaged.emplace_back("zero length", std::vector<uint8_t>{});
    damaged.emplace_back("truncated to the IV", std::vector<uint8_t>(good.begin(), good.begin() + 16));
    // Still a whole number of blocks, so the size alone does not give this one away, unlike the
    // cut of 5 bytes below.
    damaged.emplace_back("truncated by one block", std::vector<uint8_t>(good.begin(), good.end() - 16));
    damaged.emplace_back("truncated mid-block", std::vector<uint8_t>(good.begin(), good.end() - 5));
    damaged.emplace_back("written with another key",
                         SavePacker(SaveKeyMaterial{std::vector<uint8_t>(32, 9), std::vector<uint8_t>(8, 9)})
                             .Pack(parser_->ToJson(FullModel())));
    std::vector<uint8_t> random(4096);
    // Computed from the index, so every run tests the same bytes; 4096 of them make 256 whole
    // blocks.
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    damaged.emplace_back("random bytes", random);
    for (auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_THROW(pipeline_->Decode(bytes), std::exception);
    }
}

// The format carries no integrity check (CBC alone): a flipped bit in the middle can read as a save
// with one value changed. What must hold: a flip in the last block (padding and BSON terminators)
// is always rejected; a flip anywhere else is either rejected as a damaged save (the reader's own
// error, which the start turns into a fallback) or reads as a save that the game can write again.
TEST_F(SaveFormatTest, FlippedBitsAreRejectedAtTheEndAndElsewhereAreRejectedOrReadAsAWritableSave) {
    const auto good = Pack(FullModel());
    size_t rejectedAtEnd = 0, flipsAtEnd = 0, read = 0, rejected = 0;
    // 16 bytes of 8 bits give 128 flips, each made on a new copy so that one bit differs from the
    // good save.
    for (size_t i = good.size() - 16; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            auto bytes = good;
            bytes[i] ^= static_cast<uint8_t>(1 << bit);
            ++flipsAtEnd;
            try {
                pipeline_->Decode(bytes);
            } catch (const std::exception&) {
                ++rejectedAtEnd;
            }
        }
    }
    EXPECT_EQ(rejectedAtEnd, flipsAtEnd);
    // A flip in the vector changes exactly that bit of the first plaintext block (every bit is
    // tried); a flip further on garbles one block and changes one bit of the next.
    std::vector<std::pair<size_t, uint8_t>> flips;
    for (size_t i = 0; i < kAesBlockBytes; ++i) {
        for (int bit = 0; bit < 8; ++bit) flips.emplace_back(i, static_cast<uint8_t>(1 << bit));
    }
    // One bit per byte is tried here, from the first cipher block up to the last block, which the
    // loop above has covered.
    for (size_t i = kAesBlockBytes; i < good.size() - 16; ++i) flips.emplace_back(i, 0x10);
    for (const auto& [i, mask] : flips) {
        SCOPED_TRACE("flipped byte " + std::to_string(i) + " by " + std::to_string(mask));
        auto bytes = good;
        bytes[i] ^= mask;
        SaveModelPtr model;
        try {
            model = pipeline_->Decode(bytes);
        } catch (const SaveFormatError&) {
            ++rejected;
            continue;
        } catch (const DecryptError&) {
            ++rejected;
            continue;
        } catch (const std::exception& e) {
            // The two types caught above are the ones that mean a damaged save. Anything else,
            // such as an error straight from a parsing library, counts as a failure even though
            // the save was refused.
            ADD_FAILURE() << "a damaged save escaped as " << typeid(e).name() << ": " << e.what();
            continue;
        }
        ++read;
        const auto again = pipeline_->Decode(Pack(*model));
        // Compared as text because NaN is not equal to itself: two saves holding one would differ
        // as values although they were written alike.
        EXPECT_EQ(parser_->ToJson(*again).dump(), parser_->ToJson(*model).dump())
            << "written again, it reads the same";
    }
    EXPECT_GT(rejected, 0u);
    // Guards against a loop that tested next to nothing. There are 128 flips in the vector and
    // size - 32 after it, so a file of 1024 bytes gives 1120 flips against a bound of 128.
    EXPECT_GT(read + rejected, good.size() / 8);
}

TEST_F(SaveFormatTest, AModelWithoutAComponentSaysWhichOneAndBase64TextReadsAsASave) {
    EXPECT_THROW(
        {
            try {
                LevelModel(1).Get<WalletSave>();
            } catch (const MissingSaveComponentError& e) {
                EXPECT_NE(std::string(e.what()).find("rumpus::meta::WalletSave"), std::string::npos);
                // Thrown again so that EXPECT_THROW can check the type after the message has been
                // checked here.
                throw;
            }
        },
        MissingSaveComponentError);
    StringSaveReader reader;
    // Two padding signs mean that the last group holds one byte, 3 + 1 = 4 in all; the next text
    // has no padding and gives exactly 3.
    EXPECT_EQ(reader.Read("c2F2ZQ=="), (std::vector<uint8_t>{'s', 'a', 'v', 'e'}));
    EXPECT_EQ(reader.Read("c2F2"), (std::vector<uint8_t>{'s', 'a', 'v'}));
    EXPECT_THROW(reader.Read(""), std::invalid_argument);
    EXPECT_THROW(reader.Read("c2F*"), SaveFormatError);
}

// Members are written again as read, so one without a stored form must not reach a later save.
TEST_F(SaveFormatTest, AMemberThatCouldNotBeWrittenAgainIsLeftOutOfLaterSaves) {
    const auto model = pipeline_->Decode(ToUtf16Le(
        R"({"header":{"serializationVersion":10},"Mystery":{"a":1},"Odd":{"$date":"not a date"},"LevelSave":{"Level":3}})"));
    std::vector<std::string> kept;
    for (const auto& member : *model->Members) kept.push_back(member.Name);
    // The header is not among the members, while both the unknown Mystery and the known LevelSave
    // are.
    EXPECT_EQ(kept, (std::vector<std::string>{"Mystery", "LevelSave"}));
    EXPECT_TRUE(log_->Contains("The stored member \"Odd\" can not be written again"));
    const auto again = pipeline_->Decode(Pack(*model));
    // Mystery has no component, so it can come only from the kept members; this shows that they
    // survive a write and a read.
    EXPECT_EQ(parser_->ToJson(*again)["Mystery"], (Json{{"a", 1}}));
}

// A complete component apart from its registration, so if it is left out, that is the reason.
struct Unregistered : ISaveComponent {
    Json ToJson() const override { return Json::object(); }
    void FromJson(const Json&) override {}
};

TEST_F(SaveFormatTest, AComponentOfAnUnregisteredTypeIsLeftOut) {
    SaveModel model = LevelModel(5);
    model.Components.push_back(std::make_shared<Unregistered>());
    const Json document = parser_->ToJson(model);
    // The two members are the header and LevelSave; a third would be the unregistered component.
    EXPECT_EQ(document.size(), 2u);
}

}  // namespace
