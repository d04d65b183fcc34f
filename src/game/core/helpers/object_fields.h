#pragma once
// Scene-data fields that name another object of the same file by path ("Player/Model").
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/core/transform.h"

namespace rumpus::core {

// The named object's component T, or null when the field is absent or empty. A path that names
// no object is a TemplateError; an object without T reads as null.
template <typename T>
T* ReadObjectField(const nlohmann::json& fields, const char* key, engine::LoadContext& ctx) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
    auto& object = ctx.Require(it->get<std::string>());
    if constexpr (std::is_same_v<T, engine::Transform>)
        return &object.GetTransform();
    else
        return object.GetComponent<T>();
}

}  // namespace rumpus::core
