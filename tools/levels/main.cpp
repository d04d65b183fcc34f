// rumpus-levels: the level set as the game sees it.
//   rumpus-levels validate [DIR]   checks every level configuration against the stored areas,
//                                  and every stored area's rooms, enemies and props
//                                  (exit 1 on errors)
//   rumpus-levels list [DIR]       the levels in the order a player meets them: level number,
//                                  configuration id, area, and where the order starts to repeat
// DIR is a content folder (the packaged content by default): its Configs/levels_order.json and
// Configs/level_*.json name the levels, its Levels/Generated/<areaId>.json hold the areas.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/bounded_json.h"
#include "engine/core/enum_names.h"
#include "engine/core/random.h"
#include "engine/log/log_sinks.h"
#include "engine/model/model.h"
#include "engine/physics/layers.h"
#include "engine/resources/resources.h"
#include "game/configs/fetching/packaged_configs.h"
#include "game/gameplay/world/level/area_rules.h"
#include "game/levels/area_template.h"
#include "game/levels/level_based_configs.h"
#include "game/levels/level_order.h"
#include "game/levels/prefab_levels_validator.h"

namespace {

using namespace rumpus;

// Filling reports bad configuration texts as log lines: they go to the terminal with the result.
std::shared_ptr<levels::LevelBasedConfigs> LoadConfigs(engine::ScopedLogCapture& log) {
    auto levels = std::make_shared<levels::LevelBasedConfigs>();
    configs::FillFromPackagedConfigs(*levels);
    for (const auto& entry : log->Entries()) {
        if (entry.level == engine::LogLevel::Info) continue;
        std::cout << fmt::format("[{}] {}\n", engine::ToString(entry.level),
                                 engine::TranslateColourTags(entry.message, false));
    }
    return levels;
}

// A nested template of an area, read as bounded as the area itself.
std::optional<nlohmann::json> LoadTemplate(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    return engine::ParseBoundedJson(*text);
}

// The event names of a packaged clip; nothing when the model or the clip cannot be read.
std::optional<std::vector<std::string>> ClipEventNames(const std::string& clip) {
    try {
        std::vector<std::string> names;
        for (const auto& event : engine::model::RequireClip(clip)->events) names.push_back(event.name);
        return names;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The rooms, enemies and props of every stored area.
std::pair<int, int> ValidateAreas() {
    if (auto table = engine::Resources::LoadJson("Settings/PhysicsLayers"))
        engine::physics::Layers::Load(*table);
    int errors = 0, warnings = 0;
    for (const auto& path : levels::ListAreaPaths()) {
        try {
            auto area = levels::LoadAreaTemplate(path);
            if (!area) continue;
            for (const auto& finding :
                 gameplay::world::CheckArea(area->document, area->areaId, LoadTemplate, ClipEventNames)) {
                std::cout << fmt::format(" {} {}\n", finding.error ? "Error" : "Warning", finding.text);
                ++(finding.error ? errors : warnings);
            }
        } catch (const levels::AreaFormatError&) {
            // An area that cannot be read is an error of the matching report above already.
        }
    }
    return {errors, warnings};
}

int Validate() {
    engine::ScopedLogCapture log;
    auto levels = LoadConfigs(log);
    const auto report = levels::PrefabLevelsValidator().Validate(levels->LevelConfigs);
    std::cout << engine::TranslateColourTags(report.text, false);
    const auto [areaErrors, areaWarnings] = ValidateAreas();
    const int errors = report.errors + areaErrors;
    std::cout << fmt::format("{} errors, {} warnings\n", errors, report.warnings + areaWarnings);
    return errors > 0 ? 1 : 0;
}

std::string AreaOf(const levels::LevelBasedConfigs& levels, const std::string& levelId) {
    auto found = levels.ConfigMapping.find(levelId);
    return found == levels.ConfigMapping.end() ? "(no configuration)" : found->second->AreaId;
}

// Every tutorial and main level, then two more passes of what comes after the main list.
int List(int extra) {
    engine::ScopedLogCapture log;
    auto levels = LoadConfigs(log);
    const auto& order = levels->LevelsOrder;
    const auto tutorials = static_cast<int32_t>(order.TutorialLevelsOrder.size());
    const auto mains = static_cast<int32_t>(order.MainLevelsOrder.size());
    const int32_t pastEnd = extra >= 0 ? extra
                            : !order.CyclingEnabled || order.RandomEnabled
                                ? 3
                                : 2 * std::max(1, mains - order.CyclingStartNumber + 1);
    std::cout << fmt::format(
        "{} tutorial levels, {} main levels; past the end: {}\n", tutorials, mains,
        !order.CyclingEnabled ? "the last main level repeats"
        : order.RandomEnabled ? fmt::format("a random main level from number {} on", order.RandomStartNumber)
                              : fmt::format("a loop from main level {} on", order.CyclingStartNumber));
    levels::LevelOrder levelOrder;
    for (int32_t n = 1; n <= tutorials + mains + pastEnd; ++n) {
        if (n == tutorials + mains + 1) std::cout << "---- the order repeats from here ----\n";
        const levels::OrderedLevel entry = levelOrder.GetLevelOrder(order, n);
        std::cout << fmt::format("{:>5}  {:<14} {:<20} {:<10} list position {:>3}  pass {}\n", n,
                                 entry.LevelId, AreaOf(*levels, entry.LevelId), engine::EnumName(entry.Type),
                                 entry.LevelNumber, entry.Loop);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Checks and lists the game's levels"};
    cli.require_subcommand(1);
    std::string dir;
    int extra = -1;
    uint64_t seed = 0;
    auto* validate =
        cli.add_subcommand("validate", "Check the level configurations against the stored areas");
    validate->add_option("DIR", dir, "A content folder");
    auto* list = cli.add_subcommand("list", "The levels in the order a player meets them");
    list->add_option("DIR", dir, "A content folder");
    list->add_option("--past-end", extra, "How many level numbers to show past the main list")
        ->check(CLI::Range(0, 10000));
    list->add_option("--seed", seed, "Seeds the random picks past the end");
    CLI11_PARSE(cli, argc, argv);

    try {
        if (!dir.empty()) {
            if (!std::filesystem::is_directory(dir)) throw std::runtime_error(dir + " is not a folder");
            engine::Resources::SetRoot(dir);
        }
        if (*validate) return Validate();
        engine::Random::InitState(seed);
        return List(extra);
    } catch (const std::exception& e) {
        std::cerr << "rumpus-levels: " << e.what() << "\n";
        return 1;
    }
}
