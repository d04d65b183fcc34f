/*
 * Folds a module's self-checks into one verdict that fails as soon as one check does.
 */
#include "game/core/framework/module_installer.h"

namespace rumpus::core {

ModuleVerificationResult ModuleInstaller::Verify() {
    std::vector<std::string> joined;
    bool anyFailed = false;
    for (auto& result : FindModuleErrors()) {
        if (result.Vefified) continue;
        anyFailed = true;
        if (result.Errors) joined.insert(joined.end(), result.Errors->begin(), result.Errors->end());
    }
    // Tests the flag and not the joined texts, because a failed result may have null or empty
    // Errors.
    if (!anyFailed) return ModuleVerificationResult::Verified();
    // An unverified result without error texts still fails verification.
    if (joined.empty()) joined.push_back(Name() + ": verification failed without an error text");
    return ModuleVerificationResult::HasErrors(std::move(joined));
}

}  // namespace rumpus::core
