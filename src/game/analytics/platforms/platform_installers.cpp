/*
 * Registers the analytics platforms with the shared registry and starts the SDKs that need it. An
 * installer hands out an initializer; its Inject takes what it needs from the container and its
 * Prepare uses that, so Inject has to run first. Two platforms need nothing more than
 * registration, while the others report an opening event, load settings or wait for an
 * asynchronous start. Standard exceptions thrown while an SDK starts are logged rather than passed
 * on, so one vendor's failure does not stop the remaining start-up.
 */
#include "game/analytics/platforms/platform_installers.h"

#include <functional>

#include "engine/async/main_thread.h"
#include "engine/log/log.h"
#include "game/analytics/attribution/apps_flyer_settings.h"
#include "game/analytics/attribution/apps_flyer_tracker_callbacks.h"
#include "game/analytics/platforms/analytics_platforms.h"

namespace rumpus::analytics {

namespace {

using Facebook = AnalyticsFacebookPlatformInstaller;

// The start step of a module that registers one platform made from the container.
class RegisterPlatformInitializer : public core::IModuleInitializer {
  public:
    using Make = std::function<std::shared_ptr<IAnalyticsPlatform>(ioc::Resolver&)>;
    explicit RegisterPlatformInitializer(Make make) : make_(std::move(make)) {}
    void Inject(ioc::Resolver& r) override {
        registry_ = r.Get<IAnalyticsPlatformRegistry>();
        // The platform is made here because the resolver is passed to Inject; Prepare has none.
        platform_ = make_(r);
    }
    void Prepare() override { registry_->RegisterPlatform(platform_); }

  private:
    Make make_;
    std::shared_ptr<IAnalyticsPlatformRegistry> registry_;
    std::shared_ptr<IAnalyticsPlatform> platform_;
};

// Reports the app-open event straight to the SDK, without going through the registry, and then
// registers the platform even if that report threw.
class FirebaseInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override {
        registry_ = r.Get<IAnalyticsPlatformRegistry>();
        sdk_ = r.Get<IFirebaseSdk>();
    }
    void Prepare() override {
        try {
            sdk_->LogEvent(IFirebaseSdk::AppOpenEvent, {});
        } catch (const std::exception& e) {
            engine::Log::Error("Analytics app-open event failed: {}", e.what());
        }
        registry_->RegisterPlatform(std::make_shared<FirebaseAnalyticsPlatform>(sdk_));
    }

  private:
    std::shared_ptr<IAnalyticsPlatformRegistry> registry_;
    std::shared_ptr<IFirebaseSdk> sdk_;
};

// Starts the attribution SDK. Its platform is registered by the installer's ExecuteAfterBind, so
// registration does not depend on the settings loading here.
class AttributionInitializer : public core::IModuleInitializer {
  public:
    explicit AttributionInitializer(std::shared_ptr<AppsFlyerTrackerCallbacks>& callbacks)
        : callbacks_(callbacks) {}
    void Inject(ioc::Resolver& r) override {
        sdk_ = r.Get<IAttributionSdk>();
        firebase_ = r.Get<IFirebaseSdk>();
    }
    void Prepare() override {
        try {
            const auto settings = AppsFlyerSettings::Load();
            // Missing settings take the same path as an SDK error: the catch logs it, and Init and
            // Start are not reached.
            if (!settings) throw std::runtime_error("AppsFlyer settings could not be loaded!");
            // Stored in the installer before Init, because Init gets only a raw pointer and the
            // listener must still exist when conversion data arrives later.
            callbacks_ = std::make_shared<AppsFlyerTrackerCallbacks>(sdk_, firebase_);
            sdk_->SetIsDebug(settings->IsDebugLog);
            sdk_->Init(settings->AppsFlyerDeveloperKey, settings->IosAppId, callbacks_.get());
            sdk_->Start();
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }

  private:
    // Refers to the installer's own member, so the installer must outlive this initializer.
    std::shared_ptr<AppsFlyerTrackerCallbacks>& callbacks_;
    std::shared_ptr<IAttributionSdk> sdk_;
    std::shared_ptr<IFirebaseSdk> firebase_;
};

// The social SDK starts asynchronously; its platform is registered on the main thread once the
// start has ended, whether it succeeded or not.
class SocialInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override {
        registry_ = r.Get<IAnalyticsPlatformRegistry>();
        sdk_ = r.Get<ISocialSdk>();
        idReceived_ = r.Get<Facebook::FacebookIdReceived>();
    }
    void Prepare() override {
        try {
            // Already started and with a user id, there is nothing to wait for. Started but
            // without an id still goes on to Init below.
            if (sdk_->IsInitialized()) {
                if (auto id = sdk_->CurrentAccessTokenUserId()) {
                    idReceived_->Dispatch(*id);
                    Register(registry_, sdk_);
                    return;
                }
            }
            // The lambdas copy the shared pointers instead of capturing this, so they still work
            // if the initializer is gone when the SDK answers.
            sdk_->Init([registry = registry_, sdk = sdk_, signal = idReceived_] {
                engine::MainThread::Post([registry, sdk, signal] {
                    try {
                        if (sdk->IsInitialized()) {
                            sdk->ActivateApp();
                            if (auto id = sdk->CurrentAccessTokenUserId()) signal->Dispatch(*id);
                        }
                    } catch (const std::exception& e) {
                        engine::Log::Error("Social SDK start failed: {}", e.what());
                    }
                    // Outside the try, so an exception from the activation or from a listener of
                    // the signal does not cost the registration.
                    Register(registry, sdk);
                });
            });
        } catch (const std::exception& e) {
            engine::Log::Error("Social SDK start failed: {}", e.what());
            // An Init that threw may never call back, so the registration is posted from here
            // instead.
            engine::MainThread::Post([registry = registry_, sdk = sdk_] { Register(registry, sdk); });
        }
    }

  private:
    static void Register(const std::shared_ptr<IAnalyticsPlatformRegistry>& registry,
                         const std::shared_ptr<ISocialSdk>& sdk) {
        registry->RegisterPlatform(std::make_shared<FacebookAnalyticsPlatform>(sdk));
    }

    std::shared_ptr<IAnalyticsPlatformRegistry> registry_;
    std::shared_ptr<ISocialSdk> sdk_;
    std::shared_ptr<Facebook::FacebookIdReceived> idReceived_;
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> YandexMetricaAnalyticsInstaller::LogicInitializer() {
    return std::make_shared<RegisterPlatformInitializer>([](ioc::Resolver& r) {
        return std::make_shared<YandexMetricaAnalyticsPlatform>(r.Get<IMetricaSdk>());
    });
}

void AnalyticsAppsFlyerPlatformInstaller::ExecuteAfterBind() {
    auto registry = InjectionBinder->GetInstance<IAnalyticsPlatformRegistry>();
    registry->RegisterPlatform(
        std::make_shared<AppsFlyerPlatform>(InjectionBinder->GetInstance<IAttributionSdk>()));
}

std::shared_ptr<core::IModuleInitializer> AnalyticsAppsFlyerPlatformInstaller::LogicInitializer() {
    return std::make_shared<AttributionInitializer>(callbacks_);
}

std::shared_ptr<core::IModuleInitializer> DebugLogAnalyticsInstaller::LogicInitializer() {
    return std::make_shared<RegisterPlatformInitializer>(
        [](ioc::Resolver&) { return std::make_shared<DebugLogAnalyticsPlatform>(); });
}

void AnalyticsFacebookPlatformInstaller::ExecuteAfterBind() {
    // One shared signal: the initializer that dispatches and whoever subscribes must get the same
    // object from the container.
    InjectionBinder->Bind<FacebookIdReceived>().AsSingleton();
}

std::shared_ptr<core::IModuleInitializer> AnalyticsFacebookPlatformInstaller::LogicInitializer() {
    return std::make_shared<SocialInitializer>();
}

std::shared_ptr<core::IModuleInitializer> FirebaseAnalyticsInstaller::LogicInitializer() {
    return std::make_shared<FirebaseInitializer>();
}

}  // namespace rumpus::analytics
