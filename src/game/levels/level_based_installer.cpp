#include "game/levels/level_based_installer.h"

#include "game/levels/level_based_configs.h"
#include "game/levels/level_save.h"
#include "game/saves/save_types.h"

namespace rumpus::levels {

void LevelBasedInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    types.Register<LevelSave>({"LevelSave"});
}

void LevelBasedInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    objects.Add<configs::LevelBasedConfigs>();
}

}  // namespace rumpus::levels
