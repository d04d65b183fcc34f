#pragma once
// Shader parameters by id: a name ("_Color") is turned into an id once and looked up by id after.
// A property set holds values by id; materials and property blocks are property sets.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::render {

class Texture;

using PropertyId = int;

// The same name always gives the same id for the life of the process.
PropertyId PropertyToId(std::string_view name);
const std::string& PropertyName(PropertyId id);

// The parameters our shaders read.
namespace shader_props {
extern const PropertyId Color;          // "_Color": base colour, multiplied with the texture
extern const PropertyId MainTex;        // "_MainTex"
extern const PropertyId EmissionColor;  // "_EmissionColor": added after lighting
extern const PropertyId Dissolve;       // "_Dissolve": 0 whole, 1 fully dissolved
extern const PropertyId DissolveStep;   // "_Dissolve_Step": width of the glowing dissolve edge
extern const PropertyId DissolveColor;  // "_DissolveColor": colour of that edge
extern const PropertyId Alpha;          // "_Alpha": multiplies the final opacity
}  // namespace shader_props

using PropertyValue = std::variant<float, glm::vec4, std::shared_ptr<Texture>>;

class PropertySet {
  public:
    void SetFloat(PropertyId id, float value) { Set(id, value); }
    void SetColor(PropertyId id, glm::vec4 value) { Set(id, value); }
    void SetVector(PropertyId id, glm::vec4 value) { Set(id, value); }
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetColor(std::string_view name, glm::vec4 value) { SetColor(PropertyToId(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        SetTexture(PropertyToId(name), std::move(value));
    }

    // Values of another type than asked for read as absent.
    const PropertyValue* Find(PropertyId id) const;
    float GetFloat(PropertyId id, float fallback = 0.0f) const;
    glm::vec4 GetColor(PropertyId id, glm::vec4 fallback = glm::vec4(1)) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;
    bool Has(PropertyId id) const { return Find(id) != nullptr; }
    void Remove(PropertyId id);
    void Clear() { values_.clear(); }
    bool Empty() const { return values_.empty(); }
    const std::vector<std::pair<PropertyId, PropertyValue>>& Values() const { return values_; }

  private:
    void Set(PropertyId id, PropertyValue value);
    std::vector<std::pair<PropertyId, PropertyValue>> values_;  // sorted by id
};

// Per-renderer overrides of material parameters, without making new materials.
class MaterialPropertyBlock : public PropertySet {};

}  // namespace engine::render
