#pragma once
// Readers for component fields in scene and template data: a field that is absent (or null) keeps
// the member's default.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"

namespace engine {

// Scene or template data that cannot be built.
class TemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One field whose value has the wrong shape or names no member.
class FieldError : public TemplateError {
  public:
    using TemplateError::TemplateError;
};

// The value under key, or nullptr when it is absent or null: what keeps a member's default in
// scene data, configurations and saves alike.
template <typename BasicJson>
const BasicJson* FindPresent(const BasicJson& j, std::string_view key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

template <typename T>
void ReadField(const nlohmann::json& j, const char* key, T& out) {
    if (const auto* value = FindPresent(j, key)) out = value->get<T>();
}

// A member of a named enumeration, by its exact name.
template <NamedEnum E>
void ReadEnum(const nlohmann::json& j, const char* key, E& out) {
    const auto* field = FindPresent(j, key);
    if (!field) return;
    auto value = field->is_string() ? ParseEnum<E>(field->get<std::string>()) : std::nullopt;
    if (!value) throw FieldError(std::string("unknown ") + key + " " + field->dump());
    out = *value;
}

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
void ReadColor(const nlohmann::json& j, const char* key, glm::vec4& out);
glm::vec4 ParseColor(const nlohmann::json& value);
// Vectors of another length than the member's are ignored, except for [x, y, z], which must be one.
void ReadVec2(const nlohmann::json& j, const char* key, glm::vec2& out);
void ReadVec3(const nlohmann::json& j, const char* key, glm::vec3& out);
void ReadVec4(const nlohmann::json& j, const char* key, glm::vec4& out);

}  // namespace engine
