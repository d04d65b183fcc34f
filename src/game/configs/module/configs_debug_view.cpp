/*
 * Shows the configuration keys and the filled objects on an ImGui page. Each Draw asks the fetcher
 * for its entries again and, while the lower section is open, the configurables for their
 * properties, so a fetch or fill that ends in between shows up at the next call. Only the filter
 * text is kept from one call to the next.
 */
#include "game/configs/module/configs_debug_view.h"

#include <imgui/imgui.h>

#include <algorithm>

namespace rumpus::configs {

ConfigsDebugView::ConfigsDebugView(std::shared_ptr<IConfigFetcher> fetcher,
                                   std::shared_ptr<IConfigurableProvider> configurables)
    : fetcher_(std::move(fetcher)), configurables_(std::move(configurables)) {}

std::vector<ConfigDebugRow> ConfigsDebugView::Rows() const {
    std::vector<ConfigDebugRow> rows;
    for (auto& entry : fetcher_->GetAllEntries()) {
        rows.push_back({std::move(entry.key), std::move(entry.source), std::move(entry.value)});
    }
    // Sorting by key keeps the rows in a steady order between frames, whatever order the fetcher
    // lists them in.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return rows;
}

std::string ConfigsDebugView::ObjectsJson() const {
    Json objects = Json::object();
    for (const auto& configurable : configurables_->Configurables()) {
        Json properties = Json::object();
        for (const auto& property : configurable->ConfigProperties())
            properties[property.name] = property.current();
        // Objects are keyed by type name, so of two with the same name the later would replace the
        // earlier.
        objects[std::string(configurable->ConfigTypeName())] = std::move(properties);
    }
    return objects.dump(2);
}

void ConfigsDebugView::Draw() {
    ImGui::TextUnformatted(fetcher_->IsLoaded() ? "Remote fetch ended" : "Remote fetch still running");
    ImGui::InputText("Key filter", filter_, sizeof(filter_));
    // EndTable may be called only after BeginTable returned true, so it stays inside this branch;
    // with the table clipped away, the rows are not even collected.
    if (ImGui::BeginTable("configs", 3,
                          ImGuiTableFlags_Borders | ImGuiTableFlags_Resizable | ImGuiTableFlags_ScrollY,
                          ImVec2(0, 240))) {
        ImGui::TableSetupColumn("Key");
        ImGui::TableSetupColumn("Source");
        ImGui::TableSetupColumn("Value");
        ImGui::TableHeadersRow();
        for (const auto& row : Rows()) {
            // An empty filter lets every row through. The match is case-sensitive and may fall
            // anywhere in the key: "ward" finds "rewards", "Ward" does not.
            if (filter_[0] != '\0' && row.key.find(filter_) == std::string::npos) continue;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.key.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.source.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.value.substr(0, 200).c_str());
        }
        ImGui::EndTable();
    }
    if (ImGui::CollapsingHeader("Configuration objects")) {
        const std::string json = ObjectsJson();
        // Unlike a table, a child window needs its EndChild whatever BeginChild returned.
        ImGui::BeginChild("objects", ImVec2(0, 300), true);
        ImGui::TextUnformatted(json.c_str());
        ImGui::EndChild();
    }
}

}  // namespace rumpus::configs
