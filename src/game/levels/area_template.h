#pragma once
// A stored level area: the template at "Levels/Generated/<areaId>" whose root carries a PrefabArea.
// Area files are level content that remote configuration can point at and that tools read from
// any folder, so they are read as untrusted: regular files only, bounded in size and depth.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace rumpus::levels {

inline constexpr const char* kAreasFolder = "Levels/Generated";

class AreaNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file that exists but is no area: not JSON, too large or deep, or without PrefabArea on its root.
class AreaFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct AreaTemplate {
    std::string path;    // the resource path it was loaded from
    std::string areaId;  // the areaId of the root's PrefabArea
    nlohmann::json document;
};

// Loads a resource path as an area; nothing when no file is there, AreaFormatError when it is no area.
std::shared_ptr<const AreaTemplate> LoadAreaTemplate(const std::string& resourcePath);

// The resource paths of every stored area, in resource order.
std::vector<std::string> ListAreaPaths();

}  // namespace rumpus::levels
