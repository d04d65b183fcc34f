/*
 * Lets a tester type a level number and play it: Draw passes the number to Choose, which moves the
 * provider first and dispatches the restart only when the move succeeded.
 */
#include "game/levels/level_chooser_view.h"

#include <imgui/imgui.h>

#include "engine/log/log.h"

namespace rumpus::levels {

void LevelChooserView::Inject(ioc::Resolver& r) {
    levelProvider_ = r.Get<ILevelProvider>();
    levelRestarting_ = r.Get<LevelRestarting>();
}

bool LevelChooserView::Choose(int32_t levelNumber) {
    try {
        levelProvider_->MoveTo(levelNumber);
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot choose level {}: {}", levelNumber, e.what());
        return false;
    }
    engine::Log::Info("Level {} chosen", levelNumber);
    levelRestarting_->Dispatch();
    return true;
}

void LevelChooserView::Draw() {
    ImGui::Text("Current level: %d", levelProvider_->CurrentLevelNumber());
    ImGui::InputInt("Level", &chosen_);
    // Level numbers start at 1, but the input box also accepts zero and negatives.
    if (chosen_ < 1) chosen_ = 1;
    if (ImGui::Button("Play this level")) Choose(chosen_);
}

}  // namespace rumpus::levels
