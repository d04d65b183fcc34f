#pragma once
// The value of one event parameter: every type a game event carries, so platforms can convert by
// type (integers stay integers for one vendor, everything becomes text for another).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rumpus::analytics {

using AnalyticsValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;

// Parameters in the order the caller gave them; the order reaches the files and the collector.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The value's text form: booleans "True"/"False", numbers in the shortest form that reads back
// the same, with a '.' decimal point whatever the process locale is.
std::string ValueText(const AnalyticsValue& value);

// A float as the double it was meant to be (0.1f -> 0.1, not 0.10000000149011612).
double WidenedFloat(float value);

// The value as JSON of its own type (a boolean stays a boolean).
nlohmann::ordered_json ValueJson(const AnalyticsValue& value);

// Every parameter as JSON, in order.
nlohmann::ordered_json ParametersJson(const AnalyticsParameters& parameters);

}  // namespace rumpus::analytics
