/*
 * Runs the loading handshake and the timed waits of the level loop. PrepareCurrentLevelCommand
 * retains itself and dispatches PrepareLevel; LoadLevelCommand places the area and starts a
 * delayed announcement, whose LevelReadyToStart releases the waiting command. The shared
 * LevelLoads counter lets only the newest load announce.
 */
#include "game/levels/level_commands.h"

#include "engine/async/task.h"
#include "engine/log/log.h"
#include "game/core/framework/injectable_view.h"
#include "game/levels/prefab_level_parent.h"

namespace rumpus::levels {

namespace {

// The parameters are taken by value because the coroutine outlives the Execute that starts it and
// still needs them after the delay.
engine::Task<void> AnnounceReady(double delay, engine::Ref<engine::Object> owner,
                                 std::shared_ptr<LevelReadyToStart> signal, LevelRef level,
                                 std::shared_ptr<LevelLoads> loads, uint64_t load) {
    co_await engine::Delay{delay, owner};
    // If a second load begins during the delay, the counter goes from 1 to 2, so load 1 stops here
    // and only load 2 announces.
    if (!loads->IsLatest(load)) {
        engine::Log::Info("Level {} was prepared again while loading: its first load is dropped",
                          level->LevelNumber);
        co_return;
    }
    signal->Dispatch(level);
}

engine::Task<void> ReleaseAfter(double seconds, std::weak_ptr<LevelDelayCommand*> command) {
    co_await engine::Delay{seconds};
    // The command owns the lasting strong reference to this pointer, so the lock fails once the
    // command is destroyed.
    if (auto alive = command.lock()) (*alive)->Release();
}

}  // namespace

void PrepareCurrentLevelCommand::Inject(ioc::Resolver& r) {
    levelProvider_ = r.Get<ILevelProvider>();
    prepareLevel_ = r.Get<PrepareLevel>();
    levelReadyToStart_ = r.Get<LevelReadyToStart>();
}

void PrepareCurrentLevelCommand::Execute() {
    LevelRef level = levelProvider_->CurrentLevel();
    if (!level) {
        throw EmptyLevelError(
            fmt::format("Level {} was not built and cannot be prepared (see the error above)",
                        levelProvider_->CurrentLevelNumber()));
    }
    // The hold and the listener are set up before the dispatch, so a LevelReadyToStart sent while
    // it runs still finds the command waiting.
    Retain();
    // Held by the command: a sequence dropped before the level is ready takes the listener with it.
    ready_ = levelReadyToStart_->AddOnce([this](const LevelRef&) { Release(); });
    try {
        prepareLevel_->Dispatch(level);
    } catch (...) {
        // The sequence is abandoned: a later load must not reach a command nobody waits for.
        ready_.Disconnect();
        throw;
    }
}

void LoadLevelCommand::Inject(ioc::Resolver& r) {
    resolver_ = &r.Container();
    level_ = r.Get<Level>();
    levelReadyToStart_ = r.Get<LevelReadyToStart>();
    config_ = r.Get<LevelBasedConfigs>();
    loads_ = r.Get<LevelLoads>();
}

void LoadLevelCommand::Execute() {
    // The number is taken before any early return, so even a load that places nothing cancels an
    // older pending announcement.
    const uint64_t load = loads_->Begin();
    engine::Log::Info("<color=green>Loading level {0} with id: {1}, area: {2} </color>", level_->LevelNumber,
                      level_->Config.LevelId, level_->Config.AreaId);
    PrefabLevelParent* parent = resolver_->IsBound<core::ViewBinding<PrefabLevelParent>>()
                                    ? core::GetView<PrefabLevelParent>(*resolver_).Get()
                                    : nullptr;
    if (!parent) {
        engine::Log::Error("The game scene has no PrefabLevelParent: level {} is not placed",
                           level_->LevelNumber);
        return;
    }
    try {
        parent->SetLevel(level_.get());
    } catch (const std::exception& e) {
        // A broken area is content's fault; the dispatch that runs this has other listeners to reach.
        engine::Log::Error("Level {} cannot be placed: {}", level_->LevelNumber, e.what());
        // A level that was not placed is not announced, so a sequence waiting for
        // LevelReadyToStart stays held.
        return;
    }
    AnnounceReady(config_->Settings.LevelLoadingDelay, parent, levelReadyToStart_, level_, loads_, load)
        .Forget("LoadLevelCommand");
}

void LevelDelayCommand::Execute() {
    Retain();
    ReleaseAfter(Seconds(config_->Settings), self_).Forget("LevelDelayCommand");
}

}  // namespace rumpus::levels
