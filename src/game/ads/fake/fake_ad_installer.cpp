/*
 * Registers the test ad window and banner components, and binds the test provider as a fallback.
 */
#include "game/ads/fake/fake_ad_installer.h"

#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "game/ads/fake/fake_ad_provider.h"
#include "game/ads/fake/fake_banner_panel.h"

namespace rumpus::ads {

void FakeAdInstaller::RegisterComponents() {
    engine::Registry::Register<FakeAdWindow>("FakeAdWindow");
    engine::Registry::Register<FakeBannerPanel>("FakeBannerPanel");
}

void FakeAdInstaller::ExecuteAfterBind() {
    // The installer's low priority is meant to let other providers bind first; if one did, neither
    // the settings nor the fake provider is bound.
    if (InjectionBinder->IsBound<IAdProvider>()) return;
    engine::Log::Info("No ad SDK back end is configured: test ads are shown instead");
    InjectionBinder->Bind<FakeAdSettings>().AsSingleton();
    InjectionBinder->Bind<IAdProvider>().To<FakeAdProvider>().AsSingleton();
}

}  // namespace rumpus::ads
