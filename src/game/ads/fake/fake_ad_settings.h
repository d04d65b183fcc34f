#pragma once
// How the stand-in ads behave: no fill (never ready), a failure to show, and closing by
// themselves once watched (for autoplayed runs, where nobody taps the close button).
#include <nlohmann/json.hpp>

#include "game/core/framework/inspector_settings.h"

namespace rumpus::ads {

struct FakeAdSettingsData {
    bool noFill = false;
    bool failToShow = false;
    bool autoClose = false;
    float initDelay = 4.0f;  // seconds of real time before the first ad is ready
};

inline void from_json(const nlohmann::json& j, FakeAdSettingsData& d) {
    d.noFill = j.value("noFill", d.noFill);
    d.failToShow = j.value("failToShow", d.failToShow);
    d.autoClose = j.value("autoClose", d.autoClose);
    d.initDelay = j.value("initDelay", d.initDelay);
}

class FakeAdSettings : public core::InspectorSettings<FakeAdSettingsData> {};

// Bound by the game for autoplayed runs: the stand-in ads close by themselves.
struct FakeAdAutoClose {};

}  // namespace rumpus::ads
