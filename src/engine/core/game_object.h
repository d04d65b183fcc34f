#pragma once
// GameObject: a named thing in a scene, with a Transform and a list of components.
// Objects are owned by the World; code holds Ref<GameObject> (or Ref<T> to a component).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    // Creates an active object in the active scene (or under parent, in the parent's scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Destroys an object (with its children) or a component at the end of the frame.
    static void Destroy(Object& target);
    // Moves a root object into the scene that outlives scene loads.
    static void DontDestroyOnLoad(GameObject& object);
    // The first active object of that name in any loaded scene, or nullptr.
    static GameObject* Find(std::string_view name);
    // The root objects of every loaded scene and of the scene that outlives loads, in that order.
    static std::vector<GameObject*> SceneRoots();
    // The first component of type T under those roots, or nullptr.
    template <typename T>
    static T* FindFirstInScenes(bool includeInactive = true) {
        for (auto* root : SceneRoots())
            if (auto* c = root->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }

    ~GameObject() override;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    template <typename T>
    T& AddOrGetComponent() {
        if (auto* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    // Self first, then each ancestor.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // Self first, then descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        return FirstInSubtree<T>(includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || ActiveInHierarchy()) CollectInSubtree(out, includeInactive);
        return out;
    }
    const std::vector<Component*>& Components() const { return components_; }

  private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    // The walks below start at an object known to count (active in the hierarchy, or inactive ones
    // included), so each child needs only its own flag.
    template <typename T>
    T* FirstInSubtree(bool includeInactive) const {
        if (auto* c = GetComponent<T>()) return c;
        for (auto* child : transform_.Children()) {
            const GameObject& o = child->GetGameObject();
            if (!includeInactive && !o.activeSelf_) continue;
            if (auto* c = o.FirstInSubtree<T>(includeInactive)) return c;
        }
        return nullptr;
    }
    template <typename T>
    void CollectInSubtree(std::vector<T*>& out, bool includeInactive) const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        for (auto* child : transform_.Children()) {
            const GameObject& o = child->GetGameObject();
            if (includeInactive || o.activeSelf_) o.CollectInSubtree(out, includeInactive);
        }
    }
    // Puts the object and its descendants in that scene (not into its list of roots).
    void MoveToScene(Scene* scene);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> owned_;  // everything but the transform
    std::vector<Component*> components_;             // transform first, then in order of adding
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroying_ = false;
    int layer_ = 0;
    std::string tag_;
    size_t worldIndex_ = 0;  // place in the World's list of objects
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
