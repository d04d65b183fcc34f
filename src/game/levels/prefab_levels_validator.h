#pragma once
// Checks the level configurations against the stored areas: every config must name exactly one
// area, every area should be used, and every area file must be named for its areaId, since levels
// load areas by file name.
#include <memory>
#include <string>
#include <vector>

#include "game/levels/area_template.h"
#include "game/levels/level_based_configs.h"

namespace rumpus::levels {

struct LevelsValidationReport {
    std::string text;
    int errors = 0;
    int warnings = 0;
};

// An area file as the validator saw it: its template, or why it could not be read.
struct StoredArea {
    std::string path;
    std::shared_ptr<const AreaTemplate> area;
    std::string readError;
};

// Every file under the areas folder, in resource order.
std::vector<StoredArea> LoadStoredAreas();

LevelsValidationReport ValidateLevels(const std::vector<std::shared_ptr<LevelConfig>>& configs,
                                      const std::vector<StoredArea>& areas);

class ILevelsValidator {
  public:
    virtual ~ILevelsValidator() = default;
    virtual LevelsValidationReport Validate(const std::vector<std::shared_ptr<LevelConfig>>& configs) = 0;
};

class PrefabLevelsValidator : public ILevelsValidator {
  public:
    LevelsValidationReport Validate(const std::vector<std::shared_ptr<LevelConfig>>& configs) override {
        return ValidateLevels(configs, LoadStoredAreas());
    }
};

}  // namespace rumpus::levels
