#pragma once
// A scene: a named set of root objects loaded from "Scenes/<name>" in content/.
#include <string>
#include <vector>

#include "engine/core/ordered_list.h"

namespace engine {

class GameObject;

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    // Root objects in creation order (a snapshot: safe to destroy while iterating).
    std::vector<GameObject*> RootObjects() const { return roots_.Items(); }
    bool IsUnloading() const { return unloading_; }

  private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    struct RootPlace {
        size_t& operator()(GameObject& o) const;
    };
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);

    std::string name_;
    bool loaded_ = false;
    bool unloading_ = false;  // objects created in it now are born destroyed and go with it
    OrderedList<GameObject, RootPlace> roots_;
};

}  // namespace engine
