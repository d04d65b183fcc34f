/*
 * Declares one VIP entry, the save component that holds a list of them, and the JSON hooks for
 * both.
 */
#pragma once
// The VIP items' stored shape, stored as "Vips".
#include <cstdint>
#include <string>
#include <vector>

#include "game/saves/save_component.h"

namespace rumpus::meta {

struct VipData {
    std::string itemId;
    int32_t totalDuration = 0;
    int32_t leftDuration = 0;
    bool operator==(const VipData&) const = default;
};

struct VipSave : saves::SaveComponent<VipSave> {
    std::vector<VipData> vipsData;
    // Compares the list alone; a defaulted operator would also compare the SaveComponent base.
    bool operator==(const VipSave& o) const { return vipsData == o.vipsData; }
};

void to_json(saves::Json& j, const VipData& v);
void from_json(const saves::Json& j, VipData& v);
void to_json(saves::Json& j, const VipSave& v);
void from_json(const saves::Json& j, VipSave& v);

}  // namespace rumpus::meta
