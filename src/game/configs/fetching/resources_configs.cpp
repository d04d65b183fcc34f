/*
 * Reads the resource texts of a folder into a map and serves them by file name, putting in line
 * breaks when a value is read.
 */
#include "game/configs/fetching/resources_configs.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace rumpus::configs {

std::string ReplaceNewlineMarks(std::string text) {
    static const std::string mark = "<NEWLINE>";
    // Searching resumes two characters on, just past the inserted CR LF.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 2)) {
        text.replace(at, mark.size(), "\r\n");
    }
    return text;
}

ResourcesConfigWrapper::ResourcesConfigWrapper(std::string folder) : folder_(std::move(folder)) {}

void ResourcesConfigWrapper::Fetch() {
    keys_.clear();
    texts_.clear();
    for (const auto& path : engine::Resources::List(folder_)) {
        auto text = engine::Resources::LoadText(path);
        if (!text) continue;
        // Without a slash, npos + 1 wraps to 0 and the whole path becomes the key.
        const std::string key = path.substr(path.find_last_of('/') + 1);
        // When two folders hold the same file name, the first one listed wins and the key is
        // listed once.
        if (texts_.emplace(key, std::move(*text)).second) keys_.push_back(key);
    }
    std::sort(keys_.begin(), keys_.end());
}

std::vector<std::string> ResourcesConfigWrapper::GetKeys(std::string_view) { return keys_; }

std::string ResourcesConfigWrapper::GetValue(std::string_view key, std::string_view) {
    auto found = texts_.find(key);
    // An unknown key gives an empty text, not an error.
    return found == texts_.end() ? std::string() : ReplaceNewlineMarks(found->second);
}

void ResourcesConfigWrapper::LogExceptionDetails(const std::exception_ptr& error) {
    engine::Log::Error("Packaged configs could not be read: {0}", DescribeException(error));
}

}  // namespace rumpus::configs
