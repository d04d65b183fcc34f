/*
 * Describes each kind of impact in words and hands it to Play, which checks the switch, counts and
 * logs. Until ApplySettings has run, the switch reads as off and SetEnabled does nothing.
 */
#include "game/sound/vibrations.h"

#include <fmt/format.h>

#include "engine/log/log.h"

namespace rumpus::sound {

void Vibrations::SetEnabled(bool enabled) {
    if (enabled_) enabled_->SetValue(enabled);
}

void Vibrations::Play(const std::string& what) {
    if (!Enabled()) return;
    // The count rises on each call that gets here, but only the one that finds it at 0 logs.
    if (impacts_++ == 0)
        engine::Log::Info("No haptics on this platform; ignoring " + what + " and later impacts");
}

void Vibrations::ImpactOfType(HapticTypes type) {
    // None is neither counted nor logged.
    if (type != HapticTypes::None) Play("a " + engine::EnumName(type) + " haptic");
}

void Vibrations::Impact(float intensity, float sharpness) {
    Play(fmt::format("an impact ({:.2f}, {:.2f})", intensity, sharpness));
}

void Vibrations::Impact(float intensity, float sharpness, double duration) {
    Play(fmt::format("a {:.2f} s haptic ({:.2f}, {:.2f})", duration, intensity, sharpness));
}

void Vibrations::Impact(const AdvancedVibration& pattern) { Play("the pattern " + pattern.AHAPFile); }

}  // namespace rumpus::sound
