#pragma once
// Inline machine data for tests (lists as vectors: a braced list of one JSON value is ambiguous): Graph("A",
// {StateOf("A", {To("B", Rule("ValidRule"))}), ...}).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

inline nlohmann::json Rule(const std::string& kind, nlohmann::json params = nlohmann::json::object()) {
    params["kind"] = kind;
    return params;
}
inline nlohmann::json To(const std::string& to, nlohmann::json rule) {
    return {{"rule", std::move(rule)}, {"to", to}};
}
inline nlohmann::json StateOf(const std::string& id, const std::vector<nlohmann::json>& transitions,
                              const std::string& kind = "State",
                              const nlohmann::json& params = nlohmann::json()) {
    nlohmann::json s = {{"id", id}, {"kind", kind}, {"transitions", nlohmann::json(transitions)}};
    if (params.is_object()) s.update(params);
    return s;
}
inline nlohmann::json Graph(const std::string& initial, const std::vector<nlohmann::json>& states) {
    return {{"initial", initial}, {"states", nlohmann::json(states)}};
}

}  // namespace testing_support
