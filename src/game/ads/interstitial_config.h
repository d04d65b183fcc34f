/*
 * Holds the interstitial settings as plain structs whose JsonMembers pair each JSON name with a
 * field, and exposes them to the config system through InterstitialConfig.
 */
#pragma once
// Interstitial advertisement switches and capping ("interstitial").
#include "game/configs/filling/configurable.h"

namespace rumpus::ads {

// Placements listed together share one limit: with a and b in a group and TimeCapping 60, an ad at
// a 20 seconds ago also holds back b.
struct PlacementsCappingSetup {
    std::vector<std::string> PlacementsGroup;
    float TimeCapping = 0.0f;  // seconds

    // A new field needs its own entry here, or it is missing from the name-to-field list.
    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("PlacementsGroup", &PlacementsCappingSetup::PlacementsGroup),
                               configs::Member("TimeCapping", &PlacementsCappingSetup::TimeCapping));
    }
};

struct GeneralInterstitialConfig {
    bool InterstitialsEnabled = true;
    int32_t LevelToShowAd = 0;
    // Applies only to placements that no entry of SpecificCappings names.
    float GlobalTimeCapping = 0.0f;  // seconds since the last ad of any placement
    std::vector<PlacementsCappingSetup> SpecificCappings;

    static constexpr auto JsonMembers() {
        return std::make_tuple(
            configs::Member("InterstitialsEnabled", &GeneralInterstitialConfig::InterstitialsEnabled),
            configs::Member("LevelToShowAd", &GeneralInterstitialConfig::LevelToShowAd),
            configs::Member("GlobalTimeCapping", &GeneralInterstitialConfig::GlobalTimeCapping),
            configs::Member("SpecificCappings", &GeneralInterstitialConfig::SpecificCappings));
    }
};

class InterstitialConfig : public configs::IConfigurable {
  public:
    GeneralInterstitialConfig General;

    std::string_view ConfigTypeName() const override { return "InterstitialConfig"; }
    std::vector<configs::ConfigProperty> ConfigProperties() override {
        std::vector<configs::ConfigProperty> properties;
        // The whole General struct is one property, tied to the key "interstitial".
        properties.push_back(configs::JsonProperty("General", General, "interstitial"));
        return properties;
    }
};

}  // namespace rumpus::ads
