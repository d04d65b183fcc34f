/*
 * Draws the page from the builder's current state in each call and keeps only the last error text.
 * A button press goes through Open, which stores a failure for Draw to show until an opening
 * succeeds.
 */
#include "game/ui/ui_debug_view.h"

#include <imgui/imgui.h>

#include "engine/core/game_object.h"

namespace rumpus::ui {

UiDebugView::UiDebugView(std::shared_ptr<UiBuilder> builder) : builder_(std::move(builder)) {}

std::string UiDebugView::Open(const std::string& name) {
    try {
        builder_->Open(name, UiRootType::Local, nullptr, false);
        lastError_.clear();
    } catch (const std::runtime_error& e) {
        // Both of the builder's own error types derive from std::runtime_error.
        lastError_ = e.what();
    }
    return lastError_;
}

void UiDebugView::Draw() {
    ImGui::TextUnformatted("Open a window");
    for (const auto& name : UiBuilder::TemplateNames())
        if (ImGui::Button(name.c_str())) Open(name);
    if (!lastError_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "%s", lastError_.c_str());
    ImGui::Separator();
    ImGui::Text("Open windows: %zu", builder_->CurrentWindows().size());
    int i = 0;
    // CurrentWindows returns a copy, so Close may change the builder's list during this loop.
    for (const auto& ref : builder_->CurrentWindows()) {
        auto* window = ref.Get();
        if (!window) continue;
        // The "Close" buttons share one label; the pushed index gives each its own ImGui ID.
        ImGui::PushID(i++);
        ImGui::TextUnformatted(window->GetGameObject().Name().c_str());
        ImGui::SameLine();
        if (ImGui::SmallButton("Close")) window->Close();
        ImGui::PopID();
    }
}

}  // namespace rumpus::ui
