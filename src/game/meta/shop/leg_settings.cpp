#include "game/meta/shop/leg_settings.h"

namespace rumpus::meta {

void from_json(const nlohmann::json& j, LegItem& item) {
    item.id = j.at("id").get<std::string>();
    item.prefab = j.at("prefab").get<std::string>();
    item.shopModel = j.value("shopModel", std::string());
}

void from_json(const nlohmann::json& j, LegSettingsData& data) {
    data.legItems = j.at("legItems").get<std::vector<LegItem>>();
}

const LegItem* LegSettings::GetItemFor(const std::string& id) const {
    if (!Data) return nullptr;
    for (const auto& item : Data->legItems)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace rumpus::meta
