#pragma once
// What the filling machinery knows of a configuration class: its configuration properties, each stored as
// JSON under a configuration key. C++ has no attributes to scan, so a class lists its properties itself.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/json/json_reader.h"

namespace rumpus::configs {

class IConfigurable;

// Per-property step run after every property of the object is filled (highest Priority first).
class IConfigPostProcessor {
  public:
    virtual ~IConfigPostProcessor() = default;
    virtual void Process(IConfigurable& owner, std::string_view propertyName) = 0;
};

class EmptyPostProcessor : public IConfigPostProcessor {
  public:
    void Process(IConfigurable&, std::string_view) override {}
};

struct ConfigProperty {
    std::string name;  // the property's name, used as key when key is empty
    std::string key;   // configuration key (for a multi-config, the key prefix)
    bool isMultiConfig = false;
    int priority = 1;                                     // post-processing order, highest first
    std::shared_ptr<IConfigPostProcessor> postProcessor;  // null: nothing to do
    std::function<void(std::string_view text)> assign;    // parses the JSON text and assigns it
    std::function<Json()> current;                        // the property's value as JSON (debug views)

    const std::string& Key() const { return key.empty() ? name : key; }
};

// A configuration property backed by a field of the object; the text is read into a fresh value first,
// so a value that fails to parse leaves the field as it was.
template <class T>
ConfigProperty JsonProperty(std::string name, T& field, std::string key = {}, bool isMultiConfig = false) {
    ConfigProperty property;
    property.name = std::move(name);
    property.key = std::move(key);
    property.isMultiConfig = isMultiConfig;
    property.assign = [&field](std::string_view text) { field = ParseJson<T>(text); };
    property.current = [&field]() { return WriteJson(field); };
    return property;
}

class IConfigurable {
  public:
    virtual ~IConfigurable() = default;
    virtual std::string_view ConfigTypeName() const = 0;
    // The configuration properties in declaration order; they refer to this object's fields.
    virtual std::vector<ConfigProperty> ConfigProperties() = 0;
};

// A configuration class that derives values once all its properties are filled.
class IPostProcessable {
  public:
    virtual ~IPostProcessable() = default;
    virtual void PostProcess() = 0;
};

}  // namespace rumpus::configs
