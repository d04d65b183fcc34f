#pragma once
// Authoring checks of one stored level area, read from its document without building it: the
// rooms and their targets, where each enemy is listed, the props' references, the numbers that
// must be above zero, and the end trigger's layer. Each finding names the area and the object.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rumpus::gameplay::world {

struct AreaFinding {
    bool error = true;  // false: a warning
    std::string text;   // "area <id>: '<object path>': ..."
};
// An area without a RumpusLevel, or whose level has no RoomOrdering, is checked no further.

// Loads a nested template by its content path; nothing when there is none.
using TemplateLoad = std::function<std::optional<nlohmann::json>(const std::string& path)>;

// The event names of a clip reference ("Models/Name#clip"); nothing when there is no such clip.
using ClipEvents = std::function<std::optional<std::vector<std::string>>(const std::string& clip)>;

// Without `clipEvents` the animation events are not checked.
std::vector<AreaFinding> CheckArea(const nlohmann::json& document, const std::string& areaId,
                                   const TemplateLoad& loadTemplate, const ClipEvents& clipEvents = {});

}  // namespace rumpus::gameplay::world
