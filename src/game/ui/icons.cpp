/*
 * Holds the one map of registered icon sets, keyed by type, and reads the default set.
 */
#include "game/ui/icons.h"

namespace rumpus::ui {

std::unordered_map<std::type_index, std::shared_ptr<void>>& Icons::Sets() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> sets;
    return sets;
}

void DefaultIcons::Read(const nlohmann::json& asset) {
    // A missing key throws, which Register turns into an IconSetError.
    nullIcon = engine::ui::Sprite::Load(asset.at("nullIcon").get<std::string>());
}

}  // namespace rumpus::ui
