/*
 * Parses the leg and hand skin lists from JSON and finds items by id; both lists share LegItem and
 * its reader.
 */
#include "game/meta/shop/leg_settings.h"

namespace rumpus::meta {

void from_json(const nlohmann::json& j, LegItem& item) {
    item.id = j.at("id").get<std::string>();
    item.prefab = j.at("prefab").get<std::string>();
    // Unlike at(), which throws, value() accepts a missing key and leaves the model empty.
    item.shopModel = j.value("shopModel", std::string());
}

void from_json(const nlohmann::json& j, LegSettingsData& data) {
    data.legItems = j.at("legItems").get<std::vector<LegItem>>();
}

void from_json(const nlohmann::json& j, HandSkinSettingsData& data) {
    data.handSkinItems = j.at("handSkinItems").get<std::vector<LegItem>>();
}

// Linear scan with exact comparison; the pointer leads into items and dangles once that vector
// reallocates.
const LegItem* FindItem(const std::vector<LegItem>& items, const std::string& id) {
    for (const auto& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace rumpus::meta
