#pragma once
// Reading render and UI component fields from scene data.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine::render {

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"; absent keeps the default.
void ReadColor(const nlohmann::json& j, const char* key, glm::vec4& out);
glm::vec4 ParseColor(const nlohmann::json& value);
void ReadVec2(const nlohmann::json& j, const char* key, glm::vec2& out);
void ReadVec4(const nlohmann::json& j, const char* key, glm::vec4& out);

}  // namespace engine::render
