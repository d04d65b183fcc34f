#pragma once
// Applies one configuration key from the primary source, falling back to the secondary one when reading
// or assigning the primary value fails (a remote value of the wrong shape falls back to the packaged one).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/fetching/config_fetcher.h"

namespace rumpus::configs {

// One key as it was applied, for telling where each configuration value came from.
struct AppliedConfig {
    std::string key;
    bool multi = false;
    bool fromSecondary = false;
};

class BackedUpConfigApplier {
  public:
    BackedUpConfigApplier(std::shared_ptr<IConfigProvider> primary,
                          std::shared_ptr<IConfigProvider> secondary);

    // Rethrows the secondary's error when both fail.
    void ApplyConfigOf(std::string_view key, const std::function<void(std::string_view)>& action, bool multi);
    // Every key applied so far, in order; a key that failed in both sources is not among them.
    const std::vector<AppliedConfig>& Applied() const { return applied_; }

  private:
    std::shared_ptr<IConfigProvider> primary_;
    std::shared_ptr<IConfigProvider> secondary_;
    std::vector<AppliedConfig> applied_;
};

}  // namespace rumpus::configs
