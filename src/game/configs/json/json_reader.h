#pragma once
// Strict reading of configuration JSON into typed model objects.
//
// Tuning values arrive from packaged files and from a remote service that anyone with console access can
// edit, so a value that does not fit its field is an error for that configuration key rather than a silent
// conversion: 2.7 does not become 2, 5e9 does not wrap into a 32-bit field, an enumeration number that
// names no member is rejected. Members that are absent or null keep the value the target was built with.
//
// A model struct opts in with a static JsonMembers() returning a tuple of Member(name, &S::field), and
// may check what it read in ValidateJson(path) (throwing JsonReadError).
// An enumeration opts in by specialising engine::EnumNames<E>; names match exactly, else ignoring case.
// A polymorphic base B opts in with a static JsonSubtypes() returning a JsonSubtypeTable<B>; its values
// carry a "$type" member naming one of the registered classes.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/bounded_json.h"
#include "engine/core/enum_names.h"
#include "engine/core/field_table.h"

namespace rumpus::configs {

using Json = nlohmann::json;

class JsonReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class C, class M>
using JsonMember = engine::NamedField<C, M>;

template <class C, class M>
constexpr JsonMember<C, M> Member(const char* name, M C::*field) {
    return {name, field};
}

template <class T>
concept JsonStruct = requires {
    T::JsonMembers();
};

template <class B>
class JsonSubtypeTable;

template <class B>
concept JsonPolymorphic = requires {
    B::JsonSubtypes();
};

namespace json_detail {

[[noreturn]] void Fail(const std::string& path, std::string_view expected, const Json& got);
std::string KindOf(const Json& value);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// The member of an object by exact name, else by a name that differs only in letter case; null when
// absent. Two case-variants of one name in the same object are an error (which one is meant?).
const Json* FindMember(const Json& object, std::string_view name, const std::string& path);
int64_t ReadSigned(const Json& value, int64_t min, int64_t max, const std::string& path);
uint64_t ReadUnsigned(const Json& value, uint64_t max, const std::string& path);
double ReadFloating(const Json& value, double maxMagnitude, const std::string& path);

}  // namespace json_detail

template <class T>
void ReadJson(const Json& value, T& out, const std::string& path = "$");

template <class T>
Json WriteJson(const T& value);

// The registered concrete classes of a polymorphic base, by "$type" name.
template <class B>
class JsonSubtypeTable {
  public:
    template <class D>
    JsonSubtypeTable& Add(std::string name) {
        static_assert(std::is_base_of_v<B, D>);
        entries_.push_back(Entry{std::move(name),
                                 [](const Json& value, const std::string& path) -> std::shared_ptr<B> {
                                     auto object = std::make_shared<D>();
                                     if constexpr (JsonStruct<D>) ReadJson(value, *object, path);
                                     return object;
                                 },
                                 [](const B& object) { return dynamic_cast<const D*>(&object) != nullptr; },
                                 [](const B& object) -> Json {
                                     if constexpr (JsonStruct<D>)
                                         return WriteJson(static_cast<const D&>(object));
                                     return Json::object();
                                 }});
        return *this;
    }

    std::shared_ptr<B> Read(const Json& value, const std::string& path) const {
        if (!value.is_object()) json_detail::Fail(path, "an object", value);
        auto type = value.find("$type");
        if (type == value.end() || !type->is_string()) {
            throw JsonReadError(path + ": a \"$type\" member naming the class is required (one of " +
                                Names() + ")");
        }
        const auto& name = type->template get_ref<const std::string&>();
        for (const auto& entry : entries_) {
            if (entry.name == name) return entry.read(value, path);
        }
        throw JsonReadError(path + ": \"$type\" \"" + name + "\" is not a configuration class (one of " +
                            Names() + ")");
    }

    Json Write(const B& object) const {
        for (const auto& entry : entries_) {
            if (entry.matches(object)) {
                Json out = entry.write(object);
                out["$type"] = entry.name;
                return out;
            }
        }
        return Json();
    }

  private:
    struct Entry {
        std::string name;
        std::function<std::shared_ptr<B>(const Json&, const std::string&)> read;
        std::function<bool(const B&)> matches;
        std::function<Json(const B&)> write;
    };

    std::string Names() const {
        std::string names;
        for (const auto& entry : entries_) names += (names.empty() ? "" : ", ") + entry.name;
        return names;
    }

    std::vector<Entry> entries_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void ReadJson(const Json& value, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) json_detail::Fail(path, "true or false", value);
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<T>(json_detail::ReadSigned(value, std::numeric_limits<T>::min(),
                                                     std::numeric_limits<T>::max(), path));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(json_detail::ReadUnsigned(value, std::numeric_limits<T>::max(), path));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(json_detail::ReadFloating(value, std::numeric_limits<T>::max(), path));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) json_detail::Fail(path, "a string", value);
        out = value.get<std::string>();
    } else if constexpr (engine::NamedEnum<T>) {
        if (value.is_string()) {
            auto member =
                engine::ParseEnum<T>(value.get_ref<const std::string&>(), engine::NameMatch::IgnoreCase);
            if (!member) json_detail::Fail(path, "an enumeration member name", value);
            out = *member;
        } else if (value.is_number()) {
            using U = std::underlying_type_t<T>;
            U number{};
            ReadJson(value, number, path);
            if (engine::FindEnumName(static_cast<T>(number)).empty()) {
                json_detail::Fail(path, "a number that names an enumeration member", value);
            }
            out = static_cast<T>(number);
        } else {
            json_detail::Fail(path, "an enumeration member name", value);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) json_detail::Fail(path, "an array", value);
        T result;
        result.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            if (value[i].is_null()) json_detail::Fail(itemPath, "a value", value[i]);
            typename T::value_type item{};
            ReadJson(value[i], item, itemPath);
            result.push_back(std::move(item));
        }
        out = std::move(result);
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) json_detail::Fail(path, "an object", value);
        T result;
        for (const auto& [key, item] : value.items()) {
            const std::string itemPath = path + "." + key;
            if (item.is_null()) json_detail::Fail(itemPath, "a value", item);
            ReadJson(item, result[key], itemPath);
        }
        out = std::move(result);
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type item{};
        ReadJson(value, item, path);
        out = std::move(item);
    } else if constexpr (IsSharedPtr<T>::value) {
        using Element = typename T::element_type;
        if constexpr (JsonPolymorphic<Element>) {
            out = Element::JsonSubtypes().Read(value, path);
        } else {
            auto object = std::make_shared<Element>();
            ReadJson(value, *object, path);
            out = std::move(object);
        }
    } else if constexpr (JsonStruct<T>) {
        if (!value.is_object()) json_detail::Fail(path, "an object", value);
        std::apply(
            [&](const auto&... members) {
                (
                    [&](const auto& member) {
                        const Json* item = json_detail::FindMember(value, member.key, path);
                        if (item != nullptr && !item->is_null()) {
                            ReadJson(*item, out.*(member.member), path + "." + std::string(member.key));
                        }
                    }(members),
                    ...);
            },
            T::JsonMembers());
        if constexpr (requires { out.ValidateJson(path); }) out.ValidateJson(path);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read from configuration JSON");
    }
}

template <class T>
Json WriteJson(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (engine::NamedEnum<T>) {
        return Json(std::string(engine::FindEnumName(value)));
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(WriteJson(item));
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        Json out = Json::object();
        for (const auto& [key, item] : value) out[key] = WriteJson(item);
        return out;
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteJson(*value) : Json();
    } else if constexpr (IsSharedPtr<T>::value) {
        using Element = typename T::element_type;
        if (!value) return Json();
        if constexpr (JsonPolymorphic<Element>) {
            return Element::JsonSubtypes().Write(*value);
        } else {
            return WriteJson(*value);
        }
    } else if constexpr (JsonStruct<T>) {
        Json out = Json::object();
        std::apply(
            [&](const auto&... members) {
                ((out[std::string(members.key)] = WriteJson(value.*(members.member))), ...);
            },
            T::JsonMembers());
        return out;
    } else {
        static_assert(sizeof(T) == 0, "type cannot be written as configuration JSON");
    }
}

// Parses configuration text and reads it into a fresh T (so a failure leaves nothing half-assigned).
// A text that is not JSON (or too deep, too large, or holding a number no double can hold), or whose
// top level is null, is an error. The reading below recurses, hence the depth limit.
template <class T>
T ParseJson(std::string_view text) {
    Json document;
    try {
        document = engine::ParseBoundedJson<Json>(text);
    } catch (const engine::JsonTextError& error) {
        throw JsonReadError(std::string("not valid JSON: ") + error.what());
    }
    if (document.is_null()) throw JsonReadError("$: the value is null");
    T result{};
    ReadJson(document, result);
    return result;
}

}  // namespace rumpus::configs
