#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rumpus::core {

struct ModuleVerificationResult {
    bool Vefified = true;                            // the stored field name, kept as modules know it
    std::optional<std::vector<std::string>> Errors;  // empty (null) when verified

    static ModuleVerificationResult Verified() { return {true, std::nullopt}; }
    static ModuleVerificationResult HasErrors(std::vector<std::string> errors) {
        return {false, std::move(errors)};
    }
    static ModuleVerificationResult HasError(std::string error) {
        return {false, std::vector<std::string>{std::move(error)}};
    }
};

}  // namespace rumpus::core
