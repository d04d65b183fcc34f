/*
 * Takes a fresh snapshot of the enemies on each draw and prints it as an ImGui table. Rows copies
 * names, states and numbers out of the live objects, so the returned list holds no pointers to
 * them.
 */
#include "game/gameplay/world/enemies/debug/enemies_debug_view.h"

#include <imgui/imgui.h>

#include "engine/core/game_object.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {

std::vector<EnemyRow> EnemiesDebugView::Rows() {
    std::vector<EnemyRow> rows;
    for (auto* root : engine::GameObject::SceneRoots()) {
        for (auto* enemy : root->GetComponentsInChildren<Enemy>(true)) {
            EnemyRow row;
            row.name = enemy->GetGameObject().Name();
            const auto* entity = enemy->GetEntity();
            const bool dead = entity && entity->IsDead();
            const auto* machine = enemy->Machine();
            const auto* state = machine ? machine->Current() : nullptr;
            // Death is tested first, so a dead enemy shows as dead whatever state its machine
            // still reports. A missing machine and one without a current state read the same.
            row.state = dead ? "(dead)" : state ? state->StateId() : "(not started)";
            // An enemy without an entity is still listed, with 0 / 0 as its health.
            row.health = entity ? entity->Health() : 0;
            row.maxHealth = entity ? entity->MaxHealth() : 0;
            row.seesTarget = enemy->IsTargetVisible();
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void EnemiesDebugView::Draw() {
    const auto rows = Rows();
    ImGui::Text("Enemies: %d", static_cast<int>(rows.size()));
    // ImGui wants EndTable only after a BeginTable that returned true, so both cases leave here
    // with just the count drawn.
    if (rows.empty() || !ImGui::BeginTable("enemies", 4)) return;
    ImGui::TableSetupColumn("Enemy");
    ImGui::TableSetupColumn("State");
    ImGui::TableSetupColumn("Health");
    ImGui::TableSetupColumn("Sees");
    ImGui::TableHeadersRow();
    for (const auto& row : rows) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(row.name.c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(row.state.c_str());
        ImGui::TableNextColumn();
        ImGui::Text("%d / %d", row.health, row.maxHealth);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(row.seesTarget ? "yes" : "no");
    }
    ImGui::EndTable();
}

}  // namespace rumpus::gameplay::world::enemies
