/*
 * Reads colours and vectors from JSON into a member, leaving it untouched when the key is absent
 * or null. Malformed colours and [x, y, z] values throw FieldError, while vec2 and vec4 values of
 * another shape are skipped.
 */
#include "engine/core/json_fields.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A missing alpha becomes 1 in both forms. Array numbers are taken as they are, without clamping
// to 0..1.
glm::vec4 ParseColor(const nlohmann::json& value) {
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        // Both lengths are odd, so the digits after '#' pair up and s[i + 1] stays inside the
        // string.
        if (s.size() == 7 || s.size() == 9) {
            glm::vec4 c(1);
            bool ok = s[0] == '#';
            for (size_t i = 1; ok && i < s.size(); i += 2) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                ok = hi >= 0 && lo >= 0;
                // For "#FF8000", i = 1, 3, 5 gives c[0] = 1, c[1] = 128/255 and c[2] = 0. A bad
                // digit stores a meaningless value here, but ok is then false and c is not
                // returned.
                c[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return c;
        }
        throw FieldError("Not a colour: '" + s + "' (expected #RRGGBB or #RRGGBBAA)");
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4))
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                value.size() == 4 ? value[3].get<float>() : 1.0f};
    throw FieldError("Not a colour: " + value.dump());
}

void ReadColor(const nlohmann::json& j, const char* key, glm::vec4& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = ParseColor(*it);
}

void ReadVec2(const nlohmann::json& j, const char* key, glm::vec2& out) {
    if (auto it = j.find(key); it != j.end() && it->is_array() && it->size() == 2)
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void ReadVec3(const nlohmann::json& j, const char* key, glm::vec3& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array() || it->size() != 3)
        throw FieldError(std::string("\"") + key + "\" must be [x, y, z]");
    // An element that is not a number throws the JSON library's own type error, not a FieldError.
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void ReadVec4(const nlohmann::json& j, const char* key, glm::vec4& out) {
    if (auto it = j.find(key); it != j.end() && it->is_array() && it->size() == 4)
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

}  // namespace engine
