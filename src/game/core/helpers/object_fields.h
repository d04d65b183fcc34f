#pragma once
// Scene-data fields that name another object by path: below the component's own object first
// ("Model/Hips", which keeps working when the template is nested in another file), else from the
// file's roots ("Player/Model").
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/core/transform.h"

namespace rumpus::core {

// The named object (T = GameObject) or its component T, or null when the field is absent or empty. A path
// that names no object is a TemplateError; an object without T reads as null.
template <typename T>
T* ReadObjectField(const nlohmann::json& fields, const char* key, engine::LoadContext& ctx,
                   const engine::Component& self) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
    const auto path = it->get<std::string>();
    auto* below = self.GetTransform().Find(path);
    auto& object = below ? below->GetGameObject() : ctx.Require(path);
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return &object;
    else if constexpr (std::is_same_v<T, engine::Transform>)
        return &object.GetTransform();
    else
        return object.GetComponent<T>();
}

// The objects named by a list of paths, each found as ReadObjectField finds one; a path that names
// no object is a TemplateError.
inline std::vector<engine::GameObject*> ReadObjectList(const nlohmann::json& fields, const char* key,
                                                       engine::LoadContext& ctx,
                                                       const engine::Component& self) {
    std::vector<engine::GameObject*> out;
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array()) return out;
    for (const auto& entry : *it) {
        const auto path = entry.get<std::string>();
        auto* below = self.GetTransform().Find(path);
        out.push_back(below ? &below->GetGameObject() : &ctx.Require(path));
    }
    return out;
}

}  // namespace rumpus::core
