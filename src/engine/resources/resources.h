#pragma once
// Packaged resources, addressed by path relative to content/ ("Settings/HandsSettingsData").
// A path without an extension matches the first file with that stem (".json", ".txt", ".csv",
// then anything). The content folder is $RUMPUS_CONTENT_DIR, else the packaged content/ of this
// build; tests point it at scratch folders.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ResourceNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Resources {
  public:
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // The content the program ships with, whatever Root() is set to.
    static std::filesystem::path PackagedRoot();

    // The file behind a resource path, or nothing. Paths that climb out of content/ never resolve.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    static bool Exists(std::string_view path) { return Resolve(path).has_value(); }
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // Parsed and cached; a parse error is a ResourceNotFoundError naming the file and position.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    static nlohmann::json RequireJson(std::string_view path);
    // Every resource path under a folder, sorted, without extensions ("Configs/levels_order").
    static std::vector<std::string> List(std::string_view folder);
    static void ClearCache();
};

}  // namespace engine
