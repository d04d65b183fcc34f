#pragma once
// Component types known to scene and template data: {"type": "<name>", ...fields}.
// Each subsystem registers its types once at start-up (explicitly: static libraries drop
// self-registering objects nobody references).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class UnknownComponentTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Registry {
  public:
    using Factory = std::function<Component&(GameObject&)>;

    template <typename T>
    static void Register(const std::string& name) {
        Add(name, [](GameObject& o) -> Component& { return o.AddComponent<T>(); });
    }
    static void Add(const std::string& name, Factory factory);
    static bool IsRegistered(const std::string& name);
    static Component& Create(const std::string& name, GameObject& object);
    static std::vector<std::string> Names();
};

}  // namespace engine
