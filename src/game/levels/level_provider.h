#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "game/levels/level.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_save.h"
#include "game/saves/saveable.h"

namespace rumpus::levels {

class ILevelProvider {
  public:
    virtual ~ILevelProvider() = default;
    // The player's level number, from 1.
    virtual int32_t CurrentLevelNumber() const = 0;
    // The level built for that number; null when it could not be built (the error was logged).
    virtual std::shared_ptr<const Level> CurrentLevel() const = 0;
    virtual void MoveToNext() = 0;
    // Builds the level for the number, makes it current and asks for a save; throws, changing
    // nothing, when the level cannot be built.
    virtual void MoveTo(int32_t levelNumber) = 0;
    // Builds a level without touching the current one.
    virtual std::shared_ptr<const Level> GetLevelByNumber(int32_t levelNumber) = 0;
};

// The level number the command line asked for, applied over the saved one.
struct StartLevelOverride {
    std::optional<int32_t> level;
};

class LevelProvider : public ILevelProvider, public saves::SaveableComponent<LevelSave> {
  public:
    void Inject(ioc::Resolver& r) override;

    int32_t CurrentLevelNumber() const override { return currentLevelNumber_; }
    std::shared_ptr<const Level> CurrentLevel() const override { return currentLevel_; }
    void MoveToNext() override { MoveTo(currentLevelNumber_ + 1); }
    void MoveTo(int32_t levelNumber) override;
    std::shared_ptr<const Level> GetLevelByNumber(int32_t levelNumber) override;

    LevelSave Serialize() override;
    // Never throws for a level that cannot be built: the number is kept (so the next write does
    // not lose the player's progress), the error is logged and the current level stays empty.
    void Deserialize(const LevelSave& save, saves::UtcTime lastSaveTime) override;

  protected:
    LevelSave PrepareInitialSave() override;

  private:
    std::shared_ptr<ILevelBuilder> builder_;
    std::optional<int32_t> override_;
    int32_t currentLevelNumber_ = 1;
    std::shared_ptr<const Level> currentLevel_;
};

}  // namespace rumpus::levels
