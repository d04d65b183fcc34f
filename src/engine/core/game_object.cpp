#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    transform_.gameObject_ = this;
    components_.push_back(&transform_);
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    auto& engine = Engine::Current();
    Scene* scene = parent ? parent->GetGameObject().GetScene() : engine.Scenes().ActiveScene();
    return engine.GetWorld().CreateObject(std::move(name), scene, parent);
}

void GameObject::Destroy(Object& target) { Engine::Current().GetWorld().RequestDestroy(target); }

void GameObject::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.GetTransform().Root();
    GameObject& rootObject = root.GetGameObject();
    Scene& persistent = Engine::Current().Scenes().PersistentScene();
    if (rootObject.scene_ == &persistent) return;
    if (rootObject.scene_) rootObject.scene_->RemoveRoot(&rootObject);
    persistent.AddRoot(&rootObject);
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->GetGameObject().scene_ = &persistent;
        for (auto* c : t->Children()) stack.push_back(c);
    }
}

std::vector<GameObject*> GameObject::SceneRoots() {
    auto& scenes = Engine::Current().Scenes();
    std::vector<Scene*> all = scenes.LoadedScenes();
    all.push_back(&scenes.PersistentScene());
    std::vector<GameObject*> roots;
    for (Scene* scene : all)
        for (auto* root : scene->RootObjects()) roots.push_back(root);
    return roots;
}

GameObject* GameObject::Find(std::string_view name) {
    for (auto* root : SceneRoots()) {
        std::vector<Transform*> stack{&root->GetTransform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject& o = t->GetGameObject();
            if (!o.ActiveInHierarchy()) continue;
            if (o.Name() == name && !o.IsDestroying()) return &o;
            for (auto* c : t->Children()) stack.push_back(c);
        }
    }
    return nullptr;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->GetGameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Engine::HasCurrent()) Engine::Current().GetWorld().OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* raw = component.get();
    owned_.push_back(std::move(component));
    components_.push_back(raw);
    if (Engine::HasCurrent()) Engine::Current().GetWorld().OnComponentAdded(*raw);
}

void Scene::AddRoot(GameObject* o) { roots_.push_back(o); }

void Scene::RemoveRoot(GameObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

}  // namespace engine
