#pragma once
// Member names of an enumeration, for values stored as text. Specialise per enumeration:
//   template <> struct EnumText<Lang> {
//       static constexpr std::pair<Lang, std::string_view> members[] = {{Lang::English, "English"}, ...};
//   };
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rumpus::core {

template <typename E>
struct EnumText;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumText<E>::members;
};

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    for (auto& [value, name] : EnumText<E>::members)
        if (name == text) return value;
    return std::nullopt;
}

template <NamedEnum E>
std::string EnumName(E value) {
    for (auto& [v, name] : EnumText<E>::members)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

}  // namespace rumpus::core
