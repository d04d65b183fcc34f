/*
 * Declares the modules through which the analytics platforms enter the start-up sequence. Each
 * installer gives its module name and creates an initializer that does the work later; two of them
 * also act in ExecuteAfterBind, one to register its platform and the other to bind a signal. Only
 * the attribution installer keeps state of its own, since its callbacks object has to live on
 * after the initializer is done.
 */
#pragma once
// The modules that register one analytics platform each, at their places in the module order.
#include <memory>

#include "game/core/framework/module_installer.h"
#include "ioc/signal.h"

namespace rumpus::analytics {

// A forward declaration is enough, because a shared_ptr member can be declared with an incomplete
// type.
class AppsFlyerTrackerCallbacks;

class YandexMetricaAnalyticsInstaller : public core::ModuleInstaller,
                                        public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Lodestar.Analytics.YandexMetricaPlatform"; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
};

// Splits its work: ExecuteAfterBind registers the platform, and the initializer loads the settings
// and starts the SDK.
class AnalyticsAppsFlyerPlatformInstaller : public core::ModuleInstaller,
                                            public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Lodestar.Analytics.AppsFlyerPlatform"; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

  protected:
    void ExecuteAfterBind() override;

  private:
    // The callbacks receive conversion data for the whole run.
    std::shared_ptr<AppsFlyerTrackerCallbacks> callbacks_;
};

class DebugLogAnalyticsInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Lodestar.Analytics.DebugLog"; }
    // Limits the module to debug builds; the other installers here keep the base class's choice.
    core::BuildType SupportedBuildType() const override { return core::BuildType::Debug; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
};

class AnalyticsFacebookPlatformInstaller : public core::ModuleInstaller,
                                           public core::AutoInstalledModuleAttribute {
  public:
    // The user id of the social network's current access token. Nothing in the game listens.
    struct FacebookIdReceived : ioc::Signal<std::string> {};

    std::string Name() const override { return "Lodestar.Analytics.FacebookPlatform"; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

  protected:
    void ExecuteAfterBind() override;
};

class FirebaseAnalyticsInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Lodestar.Analytics.Firebase"; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
};

}  // namespace rumpus::analytics
