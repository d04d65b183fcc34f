#pragma once
// The packaged configuration texts: every resource under "Configs/", named by key.
#include <map>

#include "game/configs/fetching/config_service.h"

namespace rumpus::configs {

class ResourcesConfigWrapper : public IConfigServiceWrapper {
  public:
    explicit ResourcesConfigWrapper(std::string folder = "Configs/");

    bool FetchesInBackground() const override { return false; }
    // Reads the texts in sorted key order, so multi-key joins do not depend on the file system.
    void Fetch() override;
    bool ApplyFetched() override { return true; }
    std::vector<std::string> GetKeys(std::string_view configNamespace) override;
    // The text with every "<NEWLINE>" turned into CR LF.
    std::string GetValue(std::string_view key, std::string_view configNamespace) override;
    void LogExceptionDetails(const std::exception_ptr& error) override;

  private:
    std::string folder_;
    std::vector<std::string> keys_;
    std::map<std::string, std::string, std::less<>> texts_;
};

class ResourcesConfigs : public IConfigServiceProvider {
  public:
    std::string Name() const override { return "Resources Configs"; }
    int Priority() const override { return 0; }
    std::shared_ptr<IConfigServiceWrapper> CreateWrapper() override {
        return std::make_shared<ResourcesConfigWrapper>();
    }
};

std::string ReplaceNewlineMarks(std::string text);

}  // namespace rumpus::configs
