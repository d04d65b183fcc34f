#pragma once
// Interstitial advertisement switches and capping ("interstitial").
#include "game/configs/filling/configurable.h"

namespace rumpus::configs {

struct PlacementsCappingSetup {
    std::vector<std::string> PlacementsGroup;
    float TimeCapping = 0.0f;  // seconds

    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("PlacementsGroup", &PlacementsCappingSetup::PlacementsGroup),
                               Member("TimeCapping", &PlacementsCappingSetup::TimeCapping));
    }
};

struct GeneralInterstitialConfig {
    bool InterstitialsEnabled = true;
    int32_t LevelToShowAd = 0;
    float GlobalTimeCapping = 0.0f;  // seconds since the last ad of any placement
    std::vector<PlacementsCappingSetup> SpecificCappings;

    static constexpr auto JsonMembers() {
        return std::make_tuple(
            Member("InterstitialsEnabled", &GeneralInterstitialConfig::InterstitialsEnabled),
            Member("LevelToShowAd", &GeneralInterstitialConfig::LevelToShowAd),
            Member("GlobalTimeCapping", &GeneralInterstitialConfig::GlobalTimeCapping),
            Member("SpecificCappings", &GeneralInterstitialConfig::SpecificCappings));
    }
};

class InterstitialConfig : public IConfigurable {
  public:
    GeneralInterstitialConfig General;

    std::string_view ConfigTypeName() const override { return "InterstitialConfig"; }
    std::vector<ConfigProperty> ConfigProperties() override {
        std::vector<ConfigProperty> properties;
        properties.push_back(JsonProperty("General", General, "interstitial"));
        return properties;
    }
};

}  // namespace rumpus::configs
