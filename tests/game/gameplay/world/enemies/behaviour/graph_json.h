#pragma once
// Inline machine data for tests: Graph("A", {StateOf("A", {To("B", Rule("ValidRule"))}), ...}).
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

inline nlohmann::json Rule(const std::string& kind, nlohmann::json params = nlohmann::json::object()) {
    params["kind"] = kind;
    return params;
}
inline nlohmann::json To(const std::string& to, nlohmann::json rule) {
    return {{"rule", std::move(rule)}, {"to", to}};
}
inline nlohmann::json StateOf(const std::string& id, nlohmann::json transitions,
                              const std::string& kind = "State",
                              const nlohmann::json& params = nlohmann::json()) {
    nlohmann::json s = {{"id", id}, {"kind", kind}, {"transitions", std::move(transitions)}};
    if (params.is_object()) s.update(params);
    return s;
}
inline nlohmann::json Graph(const std::string& initial, nlohmann::json states) {
    return {{"initial", initial}, {"states", std::move(states)}};
}

}  // namespace testing_support
