/*
 * Builds an AutoplayPlan from the launch options and hands the resulting Autoplayer to the pointer
 * device as a source of input. Prepare does the work and needs Inject first for the container;
 * without the autoplay option it returns before touching anything.
 */
#include "game/wiring/autoplay/autoplay_installer.h"

#include "engine/log/log.h"
#include "game/wiring/autoplay/level_play_view.h"
#include "game/wiring/launch_options.h"
#include "ioc/injector.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

std::shared_ptr<core::IModuleInitializer> AutoplayInstaller::LogicInitializer() {
    return std::make_shared<AutoplayInitializer>();
}

void AutoplayInitializer::Inject(ioc::Resolver& r) { resolver_ = &r.Container(); }

void AutoplayInitializer::Prepare() {
    const LaunchOptions& options = LaunchOptions::Current();
    if (!options.autoplay) return;
    auto* pointer = engine::input::PointerDevice::Current();
    if (!pointer) {
        engine::Log::Error("Autoplay needs a pointer device, and this run has none");
        return;
    }
    AutoplayPlan plan;
    // No level count means one level; an absent cap leaves the plan's own default.
    plan.levels = options.levels.value_or(1);
    plan.outcomes = options.outcomes;
    if (options.levelCap) plan.levelCap = *options.levelCap;
    plan.debugComplete = options.debugComplete;
    plan.debugKill = options.debugKill;
    std::shared_ptr<gameplay::world::ILevelViewProvider> levels;
    // Optional: without a bound provider the view is built on a null pointer.
    if (resolver_->IsBound<gameplay::world::ILevelViewProvider>())
        levels = resolver_->Get<gameplay::world::ILevelViewProvider>();
    auto player = std::make_shared<Autoplayer>(std::move(plan), std::make_shared<LevelPlayView>(levels));
    // Comes before AddSource, since Poll uses the services fetched here.
    player->Inject(*resolver_);
    // The device keeps the player for the rest of the run.
    pointer->AddSource(std::move(player));
    engine::Log::Info("Autoplay plays {} level(s)", options.levels.value_or(1));
}

}  // namespace rumpus::wiring
