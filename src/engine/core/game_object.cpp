/*
 * Ties each object to its transform, components and scene, and hands creation, destruction and
 * activity changes to the current engine's World. Scenes list their roots; everything below is
 * reached through child transforms. Each object stores its own scene_, so moving a hierarchy has
 * to rewrite it throughout.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    transform_.gameObject_ = this;
    // The transform is a member, so it joins components_ but not owned_, which would delete it a
    // second time.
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
    GameObject& root = object.GetTransform().Root().GetGameObject();
    Scene& persistent = Engine::Current().Scenes().PersistentScene();
    if (root.scene_ == &persistent) return;
    // Must happen while scene_ still names the old scene; MoveToScene overwrites it.
    if (root.scene_) root.scene_->RemoveRoot(&root);
    persistent.AddRoot(&root);
    root.MoveToScene(&persistent);
}

void GameObject::MoveToScene(Scene* scene) {
    if (scene_ == scene) return;  // then so is every descendant
    std::vector<Transform*> stack{&transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->GetGameObject().scene_ = scene;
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
            if (!o.activeSelf_) continue;  // nothing under it is active either
            // An object being destroyed is no match, but its children are still searched. Children
            // pop in reverse: with A then B under a root, B's subtree is checked before A.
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
    // The World is told only when the object's own flag changes, even if an inactive ancestor
    // keeps it inactive either way.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Engine::HasCurrent()) Engine::Current().GetWorld().OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set before the World is told, so the component already knows its object by
    // then.
    component->gameObject_ = this;
    Component* raw = component.get();
    owned_.push_back(std::move(component));
    components_.push_back(raw);
    if (Engine::HasCurrent()) Engine::Current().GetWorld().OnComponentAdded(*raw);
}

// The position lives in the object's transform, one per object, so a root leaves its old list
// before joining another.
size_t& Scene::RootPlace::operator()(GameObject& o) const { return o.transform_.place_; }

void Scene::AddRoot(GameObject* o) { roots_.Add(o); }

void Scene::RemoveRoot(GameObject* o) { roots_.Remove(o); }

}  // namespace engine
