/*
 * Keeps the current level number and the level built from it. Deserialize sets both from the save,
 * and MoveTo replaces both and schedules a write. Serialize stores the number alone, so the level
 * is built again from the order and the configs at each load.
 */
#include "game/levels/level_provider.h"

#include "engine/core/enum_names.h"
#include "engine/log/log.h"

namespace rumpus::levels {

void LevelProvider::Inject(ioc::Resolver& r) {
    SaveableComponent::Inject(r);
    builder_ = r.Get<ILevelBuilder>();
    if (r.IsBound<StartLevelOverride>()) override_ = r.Get<StartLevelOverride>()->level;
}

void LevelProvider::MoveTo(int32_t levelNumber) {
    // The build comes before any member changes: if it throws, the current level, its number and
    // the save stay as they were.
    auto level = builder_->BuildLevel(levelNumber);
    currentLevel_ = std::move(level);
    currentLevelNumber_ = levelNumber;
    ScheduleSave();
}

std::shared_ptr<const Level> LevelProvider::GetLevelByNumber(int32_t levelNumber) {
    return builder_->BuildLevel(levelNumber);
}

LevelSave LevelProvider::Serialize() {
    LevelSave save;
    save.level = currentLevelNumber_;
    return save;
}

void LevelProvider::Deserialize(const LevelSave& save, saves::UtcTime) {
    int32_t number = save.level;
    if (number < 1) {
        engine::Log::Warning("The saved level {} is below 1: starting at level 1", number);
        number = 1;
    }
    if (override_) {
        engine::Log::Info("Level {} asked on the command line (saved: {})", *override_, number);
        number = *override_;
    }
    currentLevelNumber_ = number;
    // Cleared before the build, so a failure cannot leave a level from an earlier load beside the
    // new number.
    currentLevel_.reset();
    try {
        currentLevel_ = builder_->BuildLevel(number);
        engine::Log::Info("Current level {}: {} ({}, list position {}, pass {}), area {}", number,
                          currentLevel_->Config.LevelId, engine::EnumName(currentLevel_->Order().Type),
                          currentLevel_->LevelNumber, currentLevel_->Order().Loop,
                          currentLevel_->Config.AreaId);
    } catch (const std::exception& e) {
        engine::Log::Error("Level {} cannot be built: {}", number, e.what());
    }
}

LevelSave LevelProvider::PrepareInitialSave() {
    LevelSave save;
    // Set explicitly because LevelSave defaults to 0, which Deserialize would report as below 1.
    save.level = 1;
    return save;
}

}  // namespace rumpus::levels
