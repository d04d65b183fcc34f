/*
 * Converts JSON saves to BSON bytes and back, and checks both the bytes and the round trip. Field
 * types are read with libbson itself, so a wrong type is found even when the two converters agree
 * with each other. The remaining tests damage good bytes, or use a type or depth the converters do
 * not accept, and expect SaveFormatError.
 */
#include "game/saves/bson_json.h"

#include <bson/bson.h>
#include <gtest/gtest.h>

namespace {

using namespace rumpus::saves;

// Reads the type at a dotted path; "list.1" works because BSON arrays are keyed by decimal index.
// bson_init_static only views the vector's memory, so there is nothing to destroy. A missing key
// gives BSON_TYPE_EOD, which matches none of the expected types.
bson_type_t TypeOf(const std::vector<uint8_t>& bytes, const char* dottedKey) {
    bson_t doc;
    EXPECT_TRUE(bson_init_static(&doc, bytes.data(), bytes.size()));
    bson_iter_t it, found;
    EXPECT_TRUE(bson_iter_init(&it, &doc));
    if (!bson_iter_find_descendant(&it, dottedKey, &found)) return BSON_TYPE_EOD;
    return bson_iter_type(&found);
}

TEST(BsonJsonTest, ValuesMapToTheirBsonTypesAndBack) {
    // The values are picked for their width and sign: 7 fits an int32, 1 << 40 needs an int64, and
    // -86'400'000 ms is one day before the 1970 epoch.
    const Json document = {{"small", 7},
                           {"big", int64_t{1} << 40},
                           {"real", 2.5},
                           {"text", "h\xc3\xa9"},
                           {"yes", true},
                           {"nothing", nullptr},
                           {"when", DateToText(UtcTime{std::chrono::milliseconds{-86'400'000}})},
                           {"list", Json::array({1, "two", Json::object()})},
                           {"nested", {{"deeper", {{"x", 1}}}}}};
    const auto bytes = JsonToBson(document);
    EXPECT_EQ(TypeOf(bytes, "small"), BSON_TYPE_INT32);
    EXPECT_EQ(TypeOf(bytes, "big"), BSON_TYPE_INT64);
    EXPECT_EQ(TypeOf(bytes, "real"), BSON_TYPE_DOUBLE);
    EXPECT_EQ(TypeOf(bytes, "text"), BSON_TYPE_UTF8);
    EXPECT_EQ(TypeOf(bytes, "yes"), BSON_TYPE_BOOL);
    EXPECT_EQ(TypeOf(bytes, "nothing"), BSON_TYPE_NULL);
    EXPECT_EQ(TypeOf(bytes, "when"), BSON_TYPE_DATE_TIME);
    EXPECT_EQ(TypeOf(bytes, "list"), BSON_TYPE_ARRAY);
    EXPECT_EQ(TypeOf(bytes, "list.1"), BSON_TYPE_UTF8);
    EXPECT_EQ(TypeOf(bytes, "nested.deeper.x"), BSON_TYPE_INT32);
    const Json back = BsonToJson(bytes);
    EXPECT_EQ(back, document);
    EXPECT_EQ(back["when"]["$date"], "1969-12-31T00:00:00.000Z");
    // The model's form of a date writes the same bytes and reads as the text form.
    const UtcTime instant{std::chrono::milliseconds{1'700'000'123'456}};
    const auto asMillis = JsonToBson(Json{{"when", DateToJson(instant)}});
    EXPECT_EQ(asMillis, JsonToBson(Json{{"when", DateToText(instant)}}));
    EXPECT_EQ(BsonToJson(asMillis)["when"], DateToText(instant));
}

TEST(BsonJsonTest, MalformedBsonIsRejected) {
    const auto good = JsonToBson({{"a", "text"}, {"b", {{"c", 1}}}});
    auto withTrailingByte = good;
    withTrailingByte.push_back(0);
    auto badUtf8 = JsonToBson({{"a", "ab"}});
    // From the end come the document's terminator, the string's terminator, then 'b'. 0xFF can
    // never occur in valid UTF-8.
    badUtf8[badUtf8.size() - 3] = 0xFF;  // inside the string's bytes
    auto innerLengthTooLong = good;
    // The nested document takes 12 bytes (length 4, type 1, key 2, int32 4, terminator 1) and the
    // outer terminator 1 more, so its length starts 13 from the end. 0x7F makes it claim 127
    // bytes, more than the buffer holds.
    innerLengthTooLong[good.size() - 13] = 0x7F;  // the nested document's length field
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"trailing byte", withTrailingByte},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"invalid UTF-8", badUtf8},
        {"inner length", innerLengthTooLong},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(BsonToJson(bytes), SaveFormatError);
    }
}

TEST(BsonJsonTest, UnsupportedTypesAndDeepNestingAreRejected) {
    bson_t doc;
    bson_init(&doc);
    bson_oid_t oid;
    bson_oid_init_from_string(&oid, "0123456789abcdef01234567");
    bson_append_oid(&doc, "id", -1, &oid);
    // The bytes passed here belong to doc, so it may only be destroyed after the call.
    EXPECT_THROW(BsonToJson({bson_get_data(&doc), doc.len}), SaveFormatError);
    bson_destroy(&doc);

    // Each pass wraps one more object around the value: one level over the limit is refused, one
    // level under it makes the full round trip.
    Json deep = 1;
    for (int i = 0; i < kMaxSaveNesting + 1; ++i) deep = Json{{"d", deep}};
    EXPECT_THROW(JsonToBson(deep), SaveFormatError);
    Json shallowEnough = 1;
    for (int i = 0; i < kMaxSaveNesting - 1; ++i) shallowEnough = Json{{"d", shallowEnough}};
    EXPECT_EQ(BsonToJson(JsonToBson(shallowEnough)), shallowEnough);
}

}  // namespace
