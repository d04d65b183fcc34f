/*
 * Keeps a function-local map from type name to factory, built on first use so that registration
 * does not depend on static initialisation order; Create looks the name up and runs its factory on
 * the object.
 */
#include "engine/core/registry.h"

namespace engine {
namespace {
std::map<std::string, Registry::Factory>& Factories() {
    static std::map<std::string, Registry::Factory> factories;
    return factories;
}
}  // namespace

// Adding a name again replaces its earlier factory.
void Registry::Add(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

bool Registry::IsRegistered(const std::string& name) { return Factories().count(name) > 0; }

Component& Registry::Create(const std::string& name, GameObject& object) {
    auto it = Factories().find(name);
    if (it == Factories().end()) throw UnknownComponentTypeError("Unknown component type '" + name + "'");
    return it->second(object);
}

std::vector<std::string> Registry::Names() {
    std::vector<std::string> out;
    for (auto& [name, f] : Factories()) out.push_back(name);
    return out;
}

}  // namespace engine
