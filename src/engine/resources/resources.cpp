/*
 * Finds content files under a root folder and reads them as bytes, text or JSON. The loaders all
 * go through Resolve, which refuses paths with "..", tries the exact file and then the stem; only
 * parsed JSON is cached. The root and the cache share one mutex, which is not recursive, so no
 * function may call Root while holding it.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ResourceState {
    std::mutex mutex;
    // Empty until Root is first called or SetRoot sets it.
    fs::path root;
    std::map<std::string, nlohmann::json, std::less<>> jsonCache;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// True when the relative path stays inside the content folder.
bool IsContained(std::string_view path) {
    fs::path p(path);
    if (p.is_absolute()) return false;
    // Compares whole parts: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> FindWithStem(const fs::path& folder, const std::string& stem) {
    static const char* preferred[] = {".json", ".txt", ".csv"};
    for (const char* ext : preferred) {
        fs::path candidate = folder / (stem + ext);
        if (fs::is_regular_file(candidate)) return candidate;
    }
    std::error_code ec;
    std::vector<fs::path> matches;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().stem() == stem) matches.push_back(entry.path());
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified, so sorting makes the pick repeatable: icon.jpg wins over
    // icon.png.
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

}  // namespace

fs::path Resources::Root() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.root.empty()) s.root = PackagedRoot();
    return s.root;
}

fs::path Resources::PackagedRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("RUMPUS_CONTENT_DIR"); env && *env) return env;
    return RUMPUS_CONTENT_DIR;
}

void Resources::SetRoot(fs::path root) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.root = std::move(root);
    // Cached values are keyed by relative path, so they would belong to the old root.
    s.jsonCache.clear();
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    if (path.empty() || !IsContained(path)) return std::nullopt;
    fs::path full = Root() / fs::path(path);
    if (fs::is_regular_file(full)) return full;
    fs::path folder = full.parent_path();
    if (!fs::is_directory(folder)) return std::nullopt;
    return FindWithStem(folder, full.filename().string());
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Keyed by the path as given, so "X" and "X.json" are cached apart. The caller gets a copy
        // and may change it freely.
        if (auto it = s.jsonCache.find(path); it != s.jsonCache.end()) return it->second;
    }
    // Outside the lock, because LoadText reaches Root, which takes the same mutex.
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ResourceNotFoundError("Resource '" + std::string(path) + "' is not valid JSON: " + e.what());
    }
    std::lock_guard lock(s.mutex);
    // If another thread cached the path meanwhile, emplace keeps its entry and this call returns
    // its own value.
    s.jsonCache.emplace(std::string(path), parsed);
    return parsed;
}

nlohmann::json Resources::RequireJson(std::string_view path) {
    auto j = LoadJson(path);
    if (!j)
        throw ResourceNotFoundError("Resource '" + std::string(path) + "' was not found in " +
                                    Root().string());
    return *j;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    if (!IsContained(folder)) return out;
    fs::path base = Root() / fs::path(folder);
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(base, ec)) {
        if (!entry.is_regular_file()) continue;
        // Lexical: the walk already gives paths below the root, and resolving links costs a
        // system call per file at every start.
        fs::path rel = entry.path().lexically_relative(Root());
        // For List("Configs"), the file Configs/a/b.json becomes "Configs/a/b". Files that differ
        // only by extension each give an entry.
        out.push_back((rel.parent_path() / rel.stem()).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::ClearCache() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.jsonCache.clear();
}

}  // namespace engine
