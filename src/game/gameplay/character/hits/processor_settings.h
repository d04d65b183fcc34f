#pragma once
// The shared look of the death effects: materials and particle templates by content path,
// read from "Settings/ProcessorSettingsData".
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/framework/inspector_settings.h"

namespace rumpus::gameplay::character {

struct ProcessorSettingsData {
    std::string freezeMaterial;
    std::string freezeParticle;
    std::string dissolveMaterial;
    std::string dissolveParticle;
    std::string electricParticle;
};

void from_json(const nlohmann::json& j, ProcessorSettingsData& data);

class ProcessorSettings : public core::InspectorSettings<ProcessorSettingsData> {};

}  // namespace rumpus::gameplay::character
