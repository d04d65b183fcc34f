/*
 * Finds a UI root by type and loads its containers and background path from template fields.
 * UiBuilder calls Find for each window it opens.
 */
#include "game/ui/ui_root.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/ui/ui_error.h"

namespace rumpus::ui {

// Nothing is cached, so roots of scenes loaded later are found too. Of two roots with the same
// type, only the first in scene order is returned.
UiRoot* UiRoot::Find(UiRootType type) {
    for (auto* root : engine::GameObject::SceneRoots())
        for (auto* ui : root->GetComponentsInChildren<UiRoot>(true))
            if (ui->type == type) return ui;
    return nullptr;
}

void UiRoot::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Component::Load(fields, ctx);
    auto container = [&](const char* key) -> engine::Transform* {
        std::string path;
        engine::ReadField(fields, key, path);
        // If both paths are left out, windows and pop-ups share the root as their parent.
        return path.empty() ? &GetTransform() : &ctx.Require(path).GetTransform();
    };
    windowsParent = container("windowsParent");
    popUpsParent = container("popUpsParent");
    static const engine::FieldTable<UiRoot> table{{"rootType", &UiRoot::type}, {"back", &UiRoot::back}};
    table.Read(fields, *this);
}

}  // namespace rumpus::ui
