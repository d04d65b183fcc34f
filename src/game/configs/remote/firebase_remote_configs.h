#pragma once
// The remote configuration source: our HTTP client in the place of the remote-configuration service.
#include <mutex>

#include "game/configs/fetching/config_service.h"
#include "game/configs/remote/http_remote_config_client.h"

namespace rumpus::configs {

class FirebaseRemoteConfigWrapper : public IConfigServiceWrapper {
  public:
    explicit FirebaseRemoteConfigWrapper(RemoteConfigSettings settings);

    // Without a URL there is nothing to wait for, so nothing runs in the background either.
    bool FetchesInBackground() const override { return !client_.Settings().Url.empty(); }
    void BeforeFetch() override;
    // No URL: nothing to fetch, and that is not an error (packaged values only).
    void Fetch() override;
    void CancelFetch() override { canceller_.Cancel(); }
    // The fetched document becomes the active one; its refused keys are reported here.
    bool ApplyFetched() override;
    std::vector<std::string> GetKeys(std::string_view prefix) override;
    std::string GetValue(std::string_view key, std::string_view configNamespace) override;
    void LogExceptionDetails(const std::exception_ptr& error) override;

  private:
    HttpRemoteConfigClient client_;
    RequestCanceller canceller_;
    std::mutex mutex_;
    RemoteDocument fetched_;
    std::vector<std::pair<std::string, std::string>> active_;
};

class FirebaseConfigsServiceProvider : public IConfigServiceProvider {
  public:
    std::string Name() const override { return "Firebase Remote Configs"; }
    int Priority() const override { return 10; }
    std::shared_ptr<IConfigServiceWrapper> CreateWrapper() override {
        return std::make_shared<FirebaseRemoteConfigWrapper>(RemoteConfigSettings::Load());
    }
};

}  // namespace rumpus::configs
