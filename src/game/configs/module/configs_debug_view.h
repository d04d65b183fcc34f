#pragma once
// The configs page of the debug panel: every configuration key with the source its value came from
// (packaged or remote) and the value, and each configuration object as it was filled.
#include <memory>
#include <string>
#include <vector>

#include "game/configs/fetching/config_fetcher.h"
#include "game/configs/filling/configurable_provider.h"

namespace rumpus::configs {

struct ConfigDebugRow {
    std::string key;
    std::string source;
    std::string value;
};

class ConfigsDebugView {
  public:
    ConfigsDebugView(std::shared_ptr<IConfigFetcher> fetcher,
                     std::shared_ptr<IConfigurableProvider> configurables);

    // The stored keys in sorted order (the values the objects were filled from, once filling is done).
    std::vector<ConfigDebugRow> Rows() const;
    // Each configuration object's properties as JSON, keyed by class name.
    std::string ObjectsJson() const;
    void Draw();

  private:
    std::shared_ptr<IConfigFetcher> fetcher_;
    std::shared_ptr<IConfigurableProvider> configurables_;
    char filter_[64] = {};
};

}  // namespace rumpus::configs
