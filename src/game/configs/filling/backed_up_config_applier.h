#pragma once
// Applies one configuration key from the primary source, falling back to the secondary one when reading
// or assigning the primary value fails (a remote value of the wrong shape falls back to the packaged one).
#include <functional>
#include <memory>
#include <string_view>

#include "game/configs/fetching/config_fetcher.h"

namespace rumpus::configs {

class BackedUpConfigApplier {
  public:
    BackedUpConfigApplier(std::shared_ptr<IConfigProvider> primary,
                          std::shared_ptr<IConfigProvider> secondary);

    // Rethrows the secondary's error when both fail.
    void ApplyConfigOf(std::string_view key, const std::function<void(std::string_view)>& action, bool multi);

  private:
    std::shared_ptr<IConfigProvider> primary_;
    std::shared_ptr<IConfigProvider> secondary_;
};

}  // namespace rumpus::configs
