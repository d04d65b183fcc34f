/*
 * Turns single JSON values into range-checked C++ numbers, looks up object members by name and
 * words the errors for both. ReadJson in the header chooses a reader by field type and passes that
 * type's limits along with the path of the value. A value that does not fit ends in Fail, which
 * throws JsonReadError with that path, so a caller never receives a clamped or wrapped number.
 */
#include "game/configs/json/json_reader.h"

#include <cctype>

namespace rumpus::configs::json_detail {

std::string KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string text = value.get<std::string>();
            // The limit counts bytes: a 41-byte string is shown as its first 40 bytes and "...",
            // which keeps a long value from swamping the message.
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return "\"" + text + "\"";
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return value.dump();
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

void Fail(const std::string& path, std::string_view expected, const Json& got) {
    // The path leads the message, as in "$.items[2]: expected a string, got 7".
    throw JsonReadError(path + ": expected " + std::string(expected) + ", got " + KindOf(got));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, and a plain char holding a non-ASCII byte may be negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

const Json* FindMember(const Json& object, std::string_view name, const std::string& path) {
    // An exact match returns before the scan. With "speed" and "Speed" both present, asking for
    // "speed" takes the exact one, while asking for "SPEED" finds two variants and throws. The
    // returned pointer refers into the object, so it must not outlive it.
    auto exact = object.find(std::string(name));
    if (exact != object.end()) return &*exact;
    const Json* found = nullptr;
    for (const auto& [key, item] : object.items()) {
        if (!EqualsIgnoringCase(key, name)) continue;
        if (found != nullptr) {
            throw JsonReadError(path + ": member \"" + std::string(name) +
                                "\" is given more than once in different letter cases");
        }
        found = &item;
    }
    return found;
}

namespace {

// A floating-point value is accepted for an integer field only when it is a whole number in range:
// "5e9" is written by hand as often as "5000000000", and 2.7 is a typo, never a request to truncate.
bool WholeNumber(double number) { return std::isfinite(number) && std::trunc(number) == number; }

}  // namespace

int64_t ReadSigned(const Json& value, int64_t min, int64_t max, const std::string& path) {
    const std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    // The library's is_number_integer is also true for unsigned values, hence the second test. Its
    // parser stores 5 as unsigned and -5 as signed, so parsed negative integers come here and the
    // others go to the next branch.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const int64_t number = value.get<int64_t>();
        if (number < min || number > max) Fail(path, range, value);
        return number;
    }
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        // Only the upper bound is compared, which suffices while min is zero or less, as it is for
        // the numeric limits ReadJson passes.
        if (number > static_cast<uint64_t>(max)) Fail(path, range, value);
        return static_cast<int64_t>(number);
    }
    if (value.is_number_float()) {
        // The order of the tests below matters, since casting a double outside the int64 range is
        // undefined: the cast runs only after the checks on the double. For an int32 field, 5e9 is
        // whole and below 2^63, becomes 5000000000 and then fails against 2147483647.
        const double number = value.get<double>();
        // 2^63 is exactly representable; anything at or above it does not fit an int64.
        if (!WholeNumber(number) || number < static_cast<double>(min) || number >= 9223372036854775808.0 ||
            static_cast<int64_t>(number) > max) {
            Fail(path, range, value);
        }
        return static_cast<int64_t>(number);
    }
    Fail(path, range, value);
}

uint64_t ReadUnsigned(const Json& value, uint64_t max, const std::string& path) {
    const std::string range = "an integer from 0 to " + std::to_string(max);
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > max) Fail(path, range, value);
        return number;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        // The sign is tested before the cast, because -1 cast to uint64_t is 18446744073709551615
        // and would pass for a 64-bit field.
        if (number < 0 || static_cast<uint64_t>(number) > max) Fail(path, range, value);
        return static_cast<uint64_t>(number);
    }
    if (value.is_number_float()) {
        // The bound 2^64 is written as a literal because the largest uint64_t has no exact double
        // and would round up to it.
        const double number = value.get<double>();
        if (!WholeNumber(number) || number < 0 || number >= 18446744073709551616.0 ||
            static_cast<uint64_t>(number) > max) {
            Fail(path, range, value);
        }
        return static_cast<uint64_t>(number);
    }
    Fail(path, range, value);
}

double ReadFloating(const Json& value, double maxMagnitude, const std::string& path) {
    if (!value.is_number()) Fail(path, "a number", value);
    const double number = value.get<double>();
    // The magnitude check keeps a later narrowing in range: 1e39 is a finite double but exceeds
    // the largest float, so a float field rejects it.
    if (!std::isfinite(number) || std::fabs(number) > maxMagnitude)
        Fail(path, "a finite number in range", value);
    return number;
}

}  // namespace rumpus::configs::json_detail
