#pragma once
// The leg items: for each leg id, the template that becomes the character's leg and the model the
// shop shows. An authored asset at "Settings/LegSettingsData". The hand skins are listed the same
// way at "Settings/HandSkinSettingsData" ({"handSkinItems": [...]}).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/framework/inspector_settings.h"

namespace rumpus::meta {

struct LegItem {
    std::string id;
    std::string prefab;     // content path of the leg template
    std::string shopModel;  // content path, may be empty
};

struct LegSettingsData {
    std::vector<LegItem> legItems;
};

struct HandSkinSettingsData {
    std::vector<LegItem> handSkinItems;
};

void from_json(const nlohmann::json& j, LegItem& item);
void from_json(const nlohmann::json& j, LegSettingsData& data);
void from_json(const nlohmann::json& j, HandSkinSettingsData& data);

// The first item with that id, or null.
const LegItem* FindItem(const std::vector<LegItem>& items, const std::string& id);

class LegSettings : public core::InspectorSettings<LegSettingsData> {
  public:
    const LegItem* GetItemFor(const std::string& id) const {
        return Data ? FindItem(Data->legItems, id) : nullptr;
    }
};

class HandSkinSettings : public core::InspectorSettings<HandSkinSettingsData> {
  public:
    const LegItem* GetItemFor(const std::string& id) const {
        return Data ? FindItem(Data->handSkinItems, id) : nullptr;
    }
};

}  // namespace rumpus::meta
