#pragma once
// "Lodestar.Configs": the configuration objects and the two fetchers (packaged and remote) they are
// filled from during the start sequence.
#include <functional>
#include <memory>
#include <vector>

#include "game/configs/fetching/config_service.h"
#include "game/configs/fetching/fetch_timing.h"
#include "game/core/framework/module_installer.h"

namespace rumpus::configs {

// The names of the two fetcher bindings.
enum class FetcherOrigin : int32_t { Remote = 0, Local = 1 };
inline constexpr const char* kRemoteFetcher = "Remote";
inline constexpr const char* kLocalFetcher = "Local";

using ConfigServiceProviders = std::vector<std::shared_ptr<IConfigServiceProvider>>;

// The providers of the application: the packaged texts and the remote service.
ConfigServiceProviders DefaultConfigServiceProviders();

class ConfigsModuleInstaller : public core::IModuleInstaller,
                               public core::IContextInstaller,
                               public core::IModuleVerifier,
                               public core::AutoInstalledModuleAttribute {
  public:
    ConfigsModuleInstaller();
    explicit ConfigsModuleInstaller(std::function<ConfigServiceProviders()> providers,
                                    FetchTiming timing = {});

    core::IContextInstaller* ContextInstaller() override { return this; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override { return nullptr; }
    core::IModuleVerifier* Verifier() override { return this; }
    core::Priority GetPriority() const override { return core::Priority::High; }
    core::BuildType SupportedBuildType() const override { return core::BuildType::Any; }
    std::string Name() const override { return "Lodestar.Configs"; }
    void RegisterComponents() override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;

    core::ModuleVerificationResult Verify() override { return core::ModuleVerificationResult::Verified(); }
    void ExecuteAfterBind(ioc::Injector& injectionBinder, ioc::CommandBinder& commandBinder) override;

  private:
    std::function<ConfigServiceProviders()> providers_;
    FetchTiming timing_;
};

}  // namespace rumpus::configs
