/*
 * Compares level configs with area templates by area id and writes the findings into one text
 * report with error and warning counts. LoadStoredAreas reads the files and turns a failed read
 * into data, so ValidateLevels works on plain values and can go on past a broken file. It reports
 * file problems first, then configs with no match or several, then areas that no config named.
 */
#include "game/levels/prefab_levels_validator.h"

#include <fmt/format.h>

namespace rumpus::levels {

namespace {

// Gives the part after the last slash, or the whole path when there is none: "a/b/Area_1" becomes
// "Area_1". An extension would stay in the result.
std::string FileName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<StoredArea> LoadStoredAreas() {
    std::vector<StoredArea> out;
    for (const auto& path : ListAreaPaths()) {
        StoredArea stored{path, nullptr, {}};
        // Caught per file, so one unreadable area becomes an entry with a readError and the rest
        // still load.
        try {
            stored.area = LoadAreaTemplate(path);
            if (!stored.area) stored.readError = "it vanished while being read";
        } catch (const std::exception& e) {
            stored.readError = e.what();
        }
        out.push_back(std::move(stored));
    }
    return out;
}

LevelsValidationReport ValidateLevels(const std::vector<std::shared_ptr<LevelConfig>>& configs,
                                      const std::vector<StoredArea>& areas) {
    // Non-owning pointers into areas, readable templates only. A config naming an unreadable area
    // can therefore get a no-match error on top of the file's own error.
    std::vector<const AreaTemplate*> templates;
    for (const auto& stored : areas)
        if (stored.area) templates.push_back(stored.area.get());

    LevelsValidationReport report;
    std::string& out = report.text;
    out += "<color=yellow>Level configs to areas prefabs matching verification:</color>\n";
    out += fmt::format("Amount of area prefabs loaded: {};\n", templates.size());
    out += fmt::format("Amount of levels loaded: {}\n", configs.size());

    for (const auto& stored : areas) {
        if (!stored.area) {
            out += fmt::format(
                " <color=red>Error</color> Area prefab file <color=red>{}</color> cannot be read: {}!\n",
                stored.path, stored.readError);
            ++report.errors;
        } else if (FileName(stored.path) != stored.area->areaId) {
            out += fmt::format(
                " <color=red>Error</color> Area prefab file <color=red>{}</color> has area id "
                "<color=red>{}</color>, "
                "but areas are loaded by file name!\n",
                stored.path, stored.area->areaId);
            ++report.errors;
        }
    }

    // Parallel to templates: used[t] belongs to templates[t].
    std::vector<bool> used(templates.size(), false);
    for (const auto& config : configs) {
        int matches = 0;
        for (size_t t = 0; t < templates.size(); ++t) {
            if (templates[t]->areaId != config->AreaId) continue;
            used[t] = true;
            // Counts an error for each match past the first: three templates with one id give a
            // config two errors, and all three are marked used.
            if (++matches > 1) {
                out += fmt::format(
                    " <color=red>Error</color> Level config with id: <color=red>{}</color> has multiple "
                    "areas id "
                    "matching!\n",
                    config->LevelId);
                ++report.errors;
            }
        }
        if (matches == 0) {
            out += fmt::format(
                " <color=red>Error</color> Level config with id: <color=red>{}</color> hasn't matching areas "
                "prefab "
                "with id <color=red>{}</color>!\n",
                config->LevelId, config->AreaId);
            ++report.errors;
        }
    }
    for (size_t t = 0; t < templates.size(); ++t) {
        if (used[t]) continue;
        out += fmt::format(
            " <color=yellow>Warning</color> Area prefab with id <color=yellow>{}</color> wasn't used in "
            "current "
            "levels list.\n",
            templates[t]->areaId);
        ++report.warnings;
    }
    return report;
}

}  // namespace rumpus::levels
