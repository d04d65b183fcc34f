#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "game/levels/i_level_provider.h"
#include "game/levels/level.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_save.h"
#include "game/saves/saveable.h"

namespace rumpus::levels {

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
