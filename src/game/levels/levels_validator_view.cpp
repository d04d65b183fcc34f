/*
 * Resolves the validator and the level configs, runs the check when the button is pressed, and
 * draws the stored report text on later frames.
 */
#include "game/levels/levels_validator_view.h"

#include <imgui/imgui.h>

#include "engine/log/log.h"

namespace rumpus::levels {

void LevelsValidatorView::Inject(ioc::Resolver& r) {
    validator_ = r.Get<ILevelsValidator>();
    configs_ = r.Get<LevelBasedConfigs>();
}

LevelsValidationReport LevelsValidatorView::Validate() {
    auto report = validator_->Validate(configs_->LevelConfigs);
    engine::Log::Info(report.text);
    // Kept because ImGui needs the text again on each frame, after this call has returned.
    shown_ = report.text;
    return report;
}

void LevelsValidatorView::Draw() {
    if (ImGui::Button("Validate levels")) Validate();
    if (!shown_.empty()) ImGui::TextUnformatted(shown_.c_str());
}

}  // namespace rumpus::levels
