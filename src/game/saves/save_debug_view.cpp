/*
 * Drives the save services from a debug panel: one button requests a save, another puts the
 * registered services into their first-start state and then requests one, and a text box shows
 * JSON built on demand from a newly created save.
 */
#include "game/saves/save_debug_view.h"

#include <imgui/imgui.h>

#include "engine/log/log.h"

namespace rumpus::saves {

void SaveDebugView::Inject(ioc::Resolver& r) {
    saveRequested_ = r.Get<SaveRequested>();
    saver_ = r.Get<ISaver>();
    registry_ = r.Get<ISaveablesRegistry>();
    parser_ = r.Get<ISaveParser>();
}

void SaveDebugView::SaveNow() { saveRequested_->Dispatch(); }

void SaveDebugView::ResetSave() {
    // Walks a copy of the list, so a registry change during PrepareInitial cannot upset the loop.
    for (ISaveable* service : std::vector<ISaveable*>(registry_->Saveables())) service->PrepareInitial();
    saver_->ForgetLoadedMembers();
    engine::Log::Warning("The save was reset to first-start states (debug panel)");
    SaveNow();
}

std::string SaveDebugView::CurrentSaveJson() const {
    return WithDatesAsText(parser_->ToJson(*saver_->CreateSave()->Result())).dump(2);
}

void SaveDebugView::Draw() {
    if (ImGui::Button("Save now")) SaveNow();
    ImGui::SameLine();
    if (ImGui::Button("Reset save")) ResetSave();
    ImGui::SameLine();
    // Empty text is built on the first draw; an error message fills it too, so a failure is not
    // retried each frame.
    if (ImGui::Button("Show current save") || shown_.empty()) {
        try {
            shown_ = CurrentSaveJson();
        } catch (const std::exception& e) {
            shown_ = std::string("Can not make a save: ") + e.what();
        }
    }
    ImGui::BeginChild("save json", ImVec2(0, 300), true);
    ImGui::TextUnformatted(shown_.c_str());
    ImGui::EndChild();
}

}  // namespace rumpus::saves
