#pragma once
// A component's scene-data fields, declared once in a table that its Load reads:
//   void Light::Load(const nlohmann::json& fields, LoadContext&) {
//       static const FieldTable<Light> table{{"color", &Light::color, FieldShape::Color},
//                                            {"intensity", &Light::intensity}};
//       table.Read(fields, *this);
//   }
// Entries are read in order with the readers of json_fields.h: vectors as arrays, named
// enumerations by member name, FieldShape::Color as a colour, anything else as its JSON value.
// Fields that need more (object paths, content paths, nested lists) stay code beside the table.
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "engine/core/json_fields.h"

namespace engine {

enum class FieldShape { Plain, Color };

// A field as a type's compile-time field list names it (configuration models and stored save
// shapes): its key in the document and the member it fills.
template <typename Owner, typename Member>
struct NamedField {
    const char* key;
    Member Owner::*member;
};

template <typename M>
void ReadMember(const nlohmann::json& fields, const char* key, M& out, FieldShape shape) {
    if constexpr (std::is_same_v<M, glm::vec2>)
        ReadVec2(fields, key, out);
    else if constexpr (std::is_same_v<M, glm::vec3>)
        ReadVec3(fields, key, out);
    else if constexpr (std::is_same_v<M, glm::vec4>)
        shape == FieldShape::Color ? ReadColor(fields, key, out) : ReadVec4(fields, key, out);
    else if constexpr (NamedEnum<M>)
        ReadEnum(fields, key, out);
    else
        ReadField(fields, key, out);
}

template <typename T>
class FieldTable {
  public:
    class Entry {
      public:
        // C may be a base of T, for fields a component inherits.
        template <typename C, typename M>
        Entry(const char* key, M C::*member, FieldShape shape = FieldShape::Plain)
            : read_([key, member, shape](const nlohmann::json& fields, T& target) {
                  ReadMember(fields, key, target.*member, shape);
              }) {
            static_assert(std::is_base_of_v<C, T>, "a field of another type");
        }
        void Read(const nlohmann::json& fields, T& target) const { read_(fields, target); }

      private:
        std::function<void(const nlohmann::json&, T&)> read_;
    };

    FieldTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    void Read(const nlohmann::json& fields, T& target) const {
        for (const auto& entry : entries_) entry.Read(fields, target);
    }

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
