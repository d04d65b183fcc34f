#pragma once
// Member names of an enumeration, for values stored as text (scene data, configuration, prefs).
// Specialise once per enumeration, in the header that declares it:
//   template <> struct engine::EnumNames<Mode> {
//       static constexpr std::pair<Mode, std::string_view> members[] = {{Mode::A, "A"}, ...};
//   };
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::members;
};

enum class NameMatch {
    Exact,
    // An exact match first, then one ignoring ASCII case (hand-written remote documents).
    IgnoreCase,
};

namespace enum_detail {
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace enum_detail

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, NameMatch match = NameMatch::Exact) {
    for (const auto& [value, name] : EnumNames<E>::members)
        if (name == text) return value;
    if (match == NameMatch::IgnoreCase)
        for (const auto& [value, name] : EnumNames<E>::members)
            if (enum_detail::EqualsIgnoringCase(name, text)) return value;
    return std::nullopt;
}

// The member's name; empty for a value that names no member.
template <NamedEnum E>
std::string_view FindEnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::members)
        if (v == value) return name;
    return {};
}

// The member's name, or its number for a value that names no member.
template <NamedEnum E>
std::string EnumName(E value) {
    if (auto name = FindEnumName(value); !name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

}  // namespace engine
