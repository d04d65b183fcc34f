/*
 * Converts save documents between JSON and BSON bytes using libbson. Writing walks the JSON
 * recursively, with AppendDocument and AppendValue calling each other; reading does the same with
 * ReadContainer and ReadValue. Both directions count nesting alike from 1 at the root and stop at
 * kMaxSaveNesting, so a depth that can be written can also be read. Problems found on the way are
 * thrown as SaveFormatError.
 */
#include "game/saves/bson_json.h"

#include <bson/bson.h>
#include <fmt/format.h>

#include <limits>
#include <string>

namespace rumpus::saves {

namespace {

// Frees the document on every way out, including an exception halfway through writing. Copying is
// disabled because two copies would destroy the same buffer.
class OwnedBson {
  public:
    OwnedBson() { bson_init(&doc_); }
    ~OwnedBson() { bson_destroy(&doc_); }
    OwnedBson(const OwnedBson&) = delete;
    OwnedBson& operator=(const OwnedBson&) = delete;
    bson_t* get() { return &doc_; }

  private:
    bson_t doc_;
};

// libbson reports a failed append only through its return value, for example when the document
// would pass its size limit. Ignoring it would silently lose the member.
void Check(bool appended, std::string_view key) {
    if (!appended)
        throw SaveFormatError(fmt::format("Can not write member \"{}\" as BSON (too large?)", key));
}

// BSON ends a member name at the first NUL, so a name containing one would be cut short. The
// length is checked before the cast because libbson takes an int and reads a negative one as a
// request to measure the string.
int KeyLength(std::string_view key) {
    if (key.find('\0') != std::string_view::npos)
        throw SaveFormatError("A member name holds a NUL character");
    if (key.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw SaveFormatError("A member name is too long");
    return static_cast<int>(key.size());
}

void AppendDocument(bson_t* doc, const Json& object, int depth);

// depth is the level of the container that holds the value, not of the value itself.
void AppendValue(bson_t* doc, std::string_view key, const Json& value, int depth) {
    const int klen = KeyLength(key);
    switch (value.type()) {
        case Json::value_t::null:
            Check(bson_append_null(doc, key.data(), klen), key);
            break;
        case Json::value_t::boolean:
            Check(bson_append_bool(doc, key.data(), klen, value.get<bool>()), key);
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // BSON integers are signed, so an unsigned value above 9223372036854775807 has no
            // place and would turn negative in the conversion below.
            if (value.is_number_unsigned() &&
                value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
                throw SaveFormatError(fmt::format("Member \"{}\" is too large for a 64-bit integer", key));
            }
            const auto v = value.get<int64_t>();
            // The smaller form is used where it fits: 2147483647 is stored as int32 and 2147483648
            // as int64. Both read back as JSON integers.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                Check(bson_append_int32(doc, key.data(), klen, static_cast<int32_t>(v)), key);
            } else {
                Check(bson_append_int64(doc, key.data(), klen, v), key);
            }
            break;
        }
        // Kept apart from the integers, so 5.0 stays a double and does not come back as 5.
        case Json::value_t::number_float:
            Check(bson_append_double(doc, key.data(), klen, value.get<double>()), key);
            break;
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
                throw SaveFormatError("A text is too long");
            // The length is passed explicitly, so a text may contain NUL characters, unlike a
            // name.
            Check(bson_append_utf8(doc, key.data(), klen, text.data(), static_cast<int>(text.size())), key);
            break;
        }
        case Json::value_t::object: {
            // Must be tested before the child is opened: a date is also a JSON object here and
            // would otherwise be written as a nested document. It is stored as milliseconds since
            // the Unix epoch.
            if (IsDateJson(value)) {
                const auto ms = DateFromJson(value).time_since_epoch().count();
                Check(bson_append_date_time(doc, key.data(), klen, ms), key);
                break;
            }
            bson_t child;
            Check(bson_append_document_begin(doc, key.data(), klen, &child), key);
            AppendDocument(&child, value, depth + 1);
            Check(bson_append_document_end(doc, &child), key);
            break;
        }
        case Json::value_t::array: {
            // An array is a level of its own: in {"a":[{"b":1}]} the root is 1, the array 2 and
            // the inner object 3. Objects are checked in AppendDocument instead.
            if (depth + 1 > kMaxSaveNesting) throw SaveFormatError("The save document is nested too deeply");
            bson_t child;
            Check(bson_append_array_begin(doc, key.data(), klen, &child), key);
            uint32_t index = 0;
            char buffer[16];
            for (const auto& element : value) {
                // BSON arrays are documents with the keys "0", "1" and so on. libbson may return a
                // pointer to a constant string instead of filling buffer, so indexKey is what must
                // be used.
                const char* indexKey = nullptr;
                const size_t length = bson_uint32_to_string(index++, &indexKey, buffer, sizeof buffer);
                AppendValue(&child, std::string_view(indexKey, length), element, depth + 1);
            }
            Check(bson_append_array_end(doc, &child), key);
            break;
        }
        case Json::value_t::binary:
        case Json::value_t::discarded:
            throw SaveFormatError(fmt::format("Member \"{}\" has no BSON form", key));
    }
}

void AppendDocument(bson_t* doc, const Json& object, int depth) {
    if (depth > kMaxSaveNesting) throw SaveFormatError("The save document is nested too deeply");
    for (const auto& [key, value] : object.get_ref<const Json::object_t&>())
        AppendValue(doc, key, value, depth);
}

Json ReadContainer(bson_iter_t& iter, bool asArray, int depth, bool root);

Json ReadValue(bson_iter_t& iter, int depth) {
    switch (bson_iter_type(&iter)) {
        case BSON_TYPE_DOUBLE:
            return bson_iter_double(&iter);
        case BSON_TYPE_UTF8: {
            uint32_t length = 0;
            const char* text = bson_iter_utf8(&iter, &length);
            // The last argument allows NUL characters in texts; for member names ReadContainer
            // passes false. Checking here keeps invalid bytes out of the JSON strings.
            if (!bson_utf8_validate(text, length, true))
                throw SaveFormatError("A text of the save is not valid UTF-8");
            return std::string(text, length);
        }
        case BSON_TYPE_DOCUMENT:
        case BSON_TYPE_ARRAY: {
            bson_iter_t child;
            if (!bson_iter_recurse(&iter, &child))
                throw SaveFormatError("A nested BSON document is malformed");
            return ReadContainer(child, bson_iter_type(&iter) == BSON_TYPE_ARRAY, depth + 1, false);
        }
        case BSON_TYPE_BOOL:
            return bson_iter_bool(&iter);
        case BSON_TYPE_DATE_TIME:
            // Dates come back as the text made by DateToText, not as the object form the writer
            // recognises.
            return DateToText(UtcTime{std::chrono::milliseconds{bson_iter_date_time(&iter)}});
        case BSON_TYPE_NULL:
            return nullptr;
        case BSON_TYPE_INT32:
            return bson_iter_int32(&iter);
        case BSON_TYPE_INT64:
            return bson_iter_int64(&iter);
        // Other BSON types, such as binary or ObjectId, are refused rather than dropped, so
        // nothing in a save disappears unnoticed.
        default:
            throw SaveFormatError(
                fmt::format("Unsupported BSON type 0x{:02x} in save", int(bson_iter_type(&iter))));
    }
}

Json ReadContainer(bson_iter_t& iter, bool asArray, int depth, bool root) {
    if (depth > kMaxSaveNesting) throw SaveFormatError("The save document is nested too deeply");
    Json out = asArray ? Json::array() : Json::object();
    while (bson_iter_next(&iter)) {
        uint32_t keyLength = bson_iter_key_len(&iter);
        const char* key = bson_iter_key(&iter);
        if (!bson_utf8_validate(key, keyLength, false))
            throw SaveFormatError("A member name of the save is not valid UTF-8");
        Json value = ReadValue(iter, depth);
        if (asArray) {
            // Array keys are ignored; the elements keep the order in which they are stored.
            out.push_back(std::move(value));
            continue;
        }
        std::string name(key, keyLength);
        // A repeated header at the root is an error. For other names, and for a header deeper
        // down, the later value replaces the earlier one.
        if (root && name == "header" && out.contains("header"))
            throw SaveFormatError("Duplicate header in save file");
        out[name] = std::move(value);
    }
    // bson_iter_next returns false both at the end and at damaged data; the error offset tells
    // them apart. Without this test a broken document would pass as a shorter one.
    if (iter.err_off != 0)
        throw SaveFormatError(fmt::format("The BSON document is malformed at offset {}", iter.err_off));
    return out;
}

}  // namespace

std::vector<uint8_t> JsonToBson(const Json& object) {
    RequireObject(object, "The save document");
    OwnedBson doc;
    AppendDocument(doc.get(), object, 1);
    const uint8_t* data = bson_get_data(doc.get());
    // The bytes are copied into the result before doc is destroyed.
    return {data, data + doc.get()->len};
}

// The document is only a view of bytes, so it needs no destroy. The resulting JSON holds its own
// copies, and bytes need to live only for the call.
Json BsonToJson(std::span<const uint8_t> bytes) {
    bson_t doc;
    // libbson aborts on a null pointer, so too-short input never reaches it.
    if (bytes.size() < 5 || !bson_init_static(&doc, bytes.data(), bytes.size())) {
        throw SaveFormatError("The bytes are not one BSON document");
    }
    bson_iter_t iter;
    if (!bson_iter_init(&iter, &doc)) throw SaveFormatError("The BSON document is malformed");
    return ReadContainer(iter, false, 1, true);
}

}  // namespace rumpus::saves
