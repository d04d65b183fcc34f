#pragma once
// Builds object trees from JSON: scenes ("Scenes/<name>") and templates (any path).
//
// An object: {"name": "Door", "active": true, "layer": 0, "tag": "",
//             "transform": {"position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z]},
//             "components": [{"type": "RegisteredName", ...fields}],
//             "children": [ ...objects ], "template": "path/of/another/template" (optional),
//             "overrides": [{"component": "Entity", "path": "Body/Gun" (optional), "fields": {...}}]
//             (with "template" only: the placement's fields win over the template's),
//             "model": "Models/Enemy" (optional: the model's node tree is built under the object first,
//             so that component fields can name its bones)}
// A file: {"objects": [ ...objects ]} or a single object.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"

namespace engine {

// Handed to Component::Load: finds other objects of the same file by path. A component of a
// nested template sees that template's own instance, so the paths it names stay valid wherever the
// template is placed and however the placing file renames it.
class LoadContext {
  public:
    explicit LoadContext(std::vector<GameObject*> roots);
    // Roots under the names their file gives them (a placing entry may rename the object later).
    LoadContext(std::vector<GameObject*> roots, std::vector<std::string> names);
    // "Root/Child/Grandchild" from one of the file's roots; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // Like Find but a missing object is a TemplateError naming the path.
    GameObject& Require(std::string_view path) const;
    const std::vector<GameObject*>& Roots() const { return roots_; }

  private:
    std::vector<GameObject*> roots_;
    std::vector<std::string> names_;
};

class TemplateLoader {
  public:
    // Builds the objects of a document into scene (or under parent), then activates them.
    static std::vector<GameObject*> Build(const nlohmann::json& document, Scene* scene, Transform* parent,
                                          const std::string& origin);
    // Loads the template at a content path and builds it.
    static GameObject& Instantiate(const std::string& path, Transform* parent = nullptr);
    // Builds a model's nodes under an object; registered by the media library, which reads models,
    // so that the core stays free of them.
    using ModelHook = std::function<void(GameObject& object, const std::string& path)>;
    static void SetModelHook(ModelHook hook);
};

}  // namespace engine
