#pragma once
// The leg items: for each leg id, the template that becomes the character's leg and the model the
// shop shows. An authored asset at "Settings/LegSettingsData".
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

void from_json(const nlohmann::json& j, LegItem& item);
void from_json(const nlohmann::json& j, LegSettingsData& data);

class LegSettings : public core::InspectorSettings<LegSettingsData> {
  public:
    // The first item with that id, or null.
    const LegItem* GetItemFor(const std::string& id) const;
};

}  // namespace rumpus::meta
