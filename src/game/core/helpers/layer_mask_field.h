#pragma once
// A scene-data field holding a list of physics layer names, read as their mask. An absent field
// keeps the default; an unknown name adds nothing (the layer table logs it).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/layers.h"

namespace rumpus::core {

inline void ReadLayerMask(const nlohmann::json& fields, const char* key, engine::physics::LayerMask& mask) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array()) return;
    mask = 0;
    for (const auto& name : *it)
        if (name.is_string()) mask |= engine::physics::Layers::GetMask({name.get<std::string>()});
}

}  // namespace rumpus::core
