/*
 * Reads a stored area file into a template and takes the area id from the content, not from the
 * path. LoadAreaTemplate checks the size, loads and parses the text, then lets Root find the root
 * object and AreaIdOf read the id from it. A path that resolves to no file gives null instead of
 * an error.
 */
#include "game/levels/area_template.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/bounded_json.h"
#include "engine/resources/resources.h"

namespace rumpus::levels {

namespace {

// Far above any authored area (a placeholder is a few kilobytes), far below what would hurt.
constexpr engine::JsonLimits kAreaLimits{std::size_t{4} << 20, 64};

// Accepts two layouts: an object with an "objects" list of exactly one entry, or an object that is
// itself the root. The result refers into document, which must outlive it.
const nlohmann::json& Root(const nlohmann::json& document, const std::string& path) {
    if (!document.is_object()) throw AreaFormatError(path + ": an area is a JSON object");
    auto objects = document.find("objects");
    if (objects == document.end()) return document;
    if (!objects->is_array() || objects->size() != 1)
        throw AreaFormatError(path + ": an area has exactly one root object");
    return objects->front();
}

// The first PrefabArea decides: if it has no text areaId this throws, and later ones are not
// looked at.
std::string AreaIdOf(const nlohmann::json& root, const std::string& path) {
    auto components = root.find("components");
    if (components != root.end() && components->is_array()) {
        for (const auto& c : *components) {
            if (!c.is_object() || c.value("type", "") != "PrefabArea") continue;
            auto id = c.find("areaId");
            if (id == c.end() || !id->is_string())
                throw AreaFormatError(path + ": its PrefabArea has no text areaId");
            return id->get<std::string>();
        }
    }
    throw AreaFormatError(path + ": its root object has no PrefabArea");
}

}  // namespace

std::shared_ptr<const AreaTemplate> LoadAreaTemplate(const std::string& resourcePath) {
    auto file = engine::Resources::Resolve(resourcePath);
    if (!file) return nullptr;
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec) throw AreaFormatError(fmt::format("{}: cannot read its size: {}", resourcePath, ec.message()));
    // Checked before the text is loaded, so a file found too large here is not read. The limit is
    // 4 * 1048576 = 4194304 bytes, and a file of exactly that size passes.
    if (size > kAreaLimits.maxBytes)
        throw AreaFormatError(fmt::format("{}: the file is {} bytes, more than the limit of {}", resourcePath,
                                          size, kAreaLimits.maxBytes));
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) return nullptr;
    auto area = std::make_shared<AreaTemplate>();
    area->path = resourcePath;
    try {
        area->document = engine::ParseBoundedJson(*text, kAreaLimits);
    } catch (const engine::JsonTextError& e) {
        // Turns the parser's error into the area's own type and adds the path to the message.
        throw AreaFormatError(resourcePath + ": " + e.what());
    }
    area->areaId = AreaIdOf(Root(area->document, resourcePath), resourcePath);
    return area;
}

std::vector<std::string> ListAreaPaths() { return engine::Resources::List(kAreasFolder); }

}  // namespace rumpus::levels
