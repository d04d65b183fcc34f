#include "game/analytics/analytics_value.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace rumpus::analytics {

namespace {

// fmt's "{}" is locale-independent and round-trips; non-finite values get fixed names so a
// collector never receives a text that no JSON reader accepts as a number.
template <typename Float>
std::string FloatText(Float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", value);
}

}  // namespace

double WidenedFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // The float's own shortest text read back as a double keeps the number the game meant.
    const std::string text = fmt::format("{}", value);
    double widened = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), widened);
    return widened;
}

std::string ValueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_floating_point_v<T>)
                return FloatText(v);
            else
                return fmt::format("{}", v);
        },
        value);
}

nlohmann::ordered_json ValueJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_floating_point_v<T>) {
                if (!std::isfinite(v)) return FloatText(v);
                if constexpr (std::is_same_v<T, float>)
                    return WidenedFloat(v);
                else
                    return v;
            } else {
                return v;
            }
        },
        value);
}

nlohmann::ordered_json ParametersJson(const AnalyticsParameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) object[key] = ValueJson(value);
    return object;
}

}  // namespace rumpus::analytics
