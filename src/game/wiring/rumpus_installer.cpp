#include "game/wiring/rumpus_installer.h"

#include "game/ads/fake/fake_ad_settings.h"
#include "game/gameplay/world/enemies/debug/enemies_debug_view.h"
#include "game/levels/level_provider.h"
#include "game/meta/shop/leg_item_provider.h"
#include "game/saves/save_converter.h"
#include "game/wiring/flow/level_flow_trace.h"
#include "game/wiring/game_services.h"
#include "game/wiring/launch_options.h"
#include "game/wiring/rumpus_config.h"
#include "game/wiring/rumpus_initializer.h"
#include "game/wiring/signal_catalogue.h"

namespace rumpus::wiring {

std::shared_ptr<core::IModuleInitializer> RumpusInstaller::LogicInitializer() {
    return std::make_shared<RumpusInitializer>();
}

void RumpusInstaller::DebugViews(ioc::Resolver&, core::DebugPages& pages) {
    pages.Add("Enemies", std::make_shared<gameplay::world::enemies::EnemiesDebugView>());
}

void RumpusInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    objects.Add<wiring::RumpusConfig>();
}

void RumpusInstaller::Inject(ioc::Resolver& r) { saveConverter_ = r.Get<saves::ISaveConverter>(); }

void RumpusInstaller::ExecuteAfterBind() {
    const auto& level = LaunchOptions::Current().level;
    InjectionBinder->Bind<levels::StartLevelOverride>().ToValue(std::make_shared<levels::StartLevelOverride>(
        levels::StartLevelOverride{level ? std::optional<int32_t>(*level) : std::nullopt}));
    if (const auto& leg = LaunchOptions::Current().leg; !leg.empty())
        InjectionBinder->Bind<meta::LegOverride>().ToValue(
            std::make_shared<meta::LegOverride>(meta::LegOverride{leg}));
    // Nobody taps an autoplayed run's test ads closed.
    if (LaunchOptions::Current().autoplay)
        InjectionBinder->Bind<ads::FakeAdAutoClose>().ToValue(std::make_shared<ads::FakeAdAutoClose>());

    BindGameServices(*InjectionBinder);
    // Made before the loop's commands are bound: it hears each signal first, so the log reads in
    // the order of the dispatches.
    InjectionBinder->Bind<LevelFlowTrace>().ToValue(std::make_shared<LevelFlowTrace>(*InjectionBinder));
    BindLevelLoop(*CommandBinder);
    BindItemSignals(*CommandBinder);
    RegisterListenedSignals(*InjectionBinder, *CommandBinder);
    // Version-9 saves kept the reward progress where version 10 no longer reads it.
    saveConverter_->AddConverter(std::make_shared<saves::TaskSaveConverter>());
}

}  // namespace rumpus::wiring
