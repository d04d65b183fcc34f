#include "game/gameplay/world/level/level_view_commands.h"

#include "engine/log/log.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world {

void PrepareLevelViewCommand::Execute() {
    levelViewProvider_->PrepareView();
    if (auto* level = levelViewProvider_->Level()) level->PlaceCharacter();
}

void StartLevelCommand::Execute() {
    if (auto* level = levelViewProvider_->Level()) level->Prepare();
}

void MoveCharacterOnRailsCommand::Execute() {
    Retain();
    WaitAndMove().Forget("MoveCharacterOnRailsCommand");
}

engine::Task<void> MoveCharacterOnRailsCommand::WaitAndMove() {
    // Released on every way out, so that a fault here never holds the level's start for good.
    struct ReleaseOnExit {
        ioc::Command& command;
        ~ReleaseOnExit() { command.Release(); }
    } release{*this};
    co_await engine::Delay{config_->Slowmo.SlowmoDuration};
    if (auto* level = levelViewProvider_->Level()) level->MoveCharacterToNextPoint();
}

}  // namespace rumpus::gameplay::world
