/*
 * Loads bone masks from JSON content and keeps each one in a cache that lasts for the whole run,
 * so layers can share it.
 */
#include "engine/anim/avatar_mask.h"

#include <map>
#include <stdexcept>

#include "engine/resources/resources.h"

namespace engine::anim {

std::shared_ptr<const AvatarMask> AvatarMask::Load(std::string_view contentPath) {
    static std::map<std::string, std::shared_ptr<const AvatarMask>, std::less<>> cache;
    auto file = Resources::Resolve(contentPath);
    if (!file) throw std::runtime_error("No avatar mask at " + std::string(contentPath));
    // Keyed by the resolved file, so two content paths leading to one file share a mask, named
    // after whichever path loaded first.
    std::string key = file->string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto json = Resources::RequireJson(contentPath);
    auto mask = std::make_shared<AvatarMask>();
    mask->name = std::string(contentPath);
    try {
        for (const auto& bone : json.at("bones")) mask->bones.insert(bone.get<std::string>());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string(contentPath) +
                                 ": an avatar mask needs \"bones\": [names]: " + e.what());
    }
    // Reached only after a successful parse, so a failed load is tried again next time.
    cache.emplace(key, mask);
    return mask;
}

}  // namespace engine::anim
