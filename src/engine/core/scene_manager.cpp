/*
 * Owns the loaded scenes and changes them at once or through a queue. An async request only
 * records an operation and returns a shared handle; ProcessOperations later runs the queue in
 * request order through DoLoad and DoUnload, completing each handle as it goes. LoadScene uses the
 * same DoLoad directly. The active pointer does not own its scene, so DoUnload moves it on before
 * that scene is freed.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/template_loader.h"
#include "engine/core/world.h"
#include "engine/log/guarded_call.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (done_) {
        InvokeGuarded("AsyncOperation completion", callback);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    // Set before the callbacks run, so that one which registers another on this handle has it
    // called at once. The list is moved out first and cannot change under the loop.
    done_ = true;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) InvokeGuarded("AsyncOperation completion", cb);
}

SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // This scene does not pass through CreateScene, so it is marked loaded here; SetActiveScene
    // refuses scenes that are not. It is kept out of scenes_, so a Single load leaves it alone.
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto handle = std::make_shared<AsyncOperation>();
    queue_.push_back({true, name, mode, handle});
    return handle;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto handle = std::make_shared<AsyncOperation>();
    queue_.push_back({false, name, LoadSceneMode::Additive, handle});
    return handle;
}

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return DoLoad(name, mode); }

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

std::vector<std::string> SceneManager::LoadedSceneNames() const {
    std::vector<std::string> out;
    for (auto& s : scenes_) out.push_back(s->Name());
    return out;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded()) return false;
    active_ = &scene;
    return true;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& s = *scenes_.back();
    s.loaded_ = true;
    if (!active_) active_ = &s;
    return s;
}

void SceneManager::ProcessOperations() {
    // Operations queued by what runs here wait for the next frame.
    auto queue = std::move(queue_);
    queue_.clear();
    for (auto& op : queue) {
        try {
            if (op.load) {
                DoLoad(op.name, op.mode);
            } else if (Scene* scene = GetSceneByName(op.name)) {
                DoUnload(*scene);
            } else {
                Log::Warning("Cannot unload scene '{}': it is not loaded", op.name);
            }
        } catch (const std::exception& e) {
            LogCallbackException(fmt::format("loading scene '{}'", op.name), e);
        }
        // Reached after a failure or a warning as well, so nobody waits forever on the handle:
        // done means carried out, not succeeded.
        op.handle->Complete();
    }
}

Scene& SceneManager::DoLoad(const std::string& name, LoadSceneMode mode) {
    // Read before anything is unloaded, so a missing file leaves the current scenes as they were.
    auto document = Resources::LoadJson("Scenes/" + name);
    if (!document) throw SceneNotFoundError("Scene '" + name + "' was not found in content/Scenes");
    if (mode == LoadSceneMode::Single) {
        // Walks a snapshot, because DoUnload erases from scenes_.
        for (Scene* s : LoadedScenes()) DoUnload(*s);
    }
    Scene& scene = CreateScene(name);
    if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
    TemplateLoader::Build(*document, &scene, nullptr, "Scenes/" + name);
    return scene;
}

void SceneManager::DoUnload(Scene& scene) {
    // What the unload's callbacks create in the scene is born destroyed (it never wakes), so the
    // second pass that takes it runs no callbacks and the loop ends.
    scene.unloading_ = true;
    while (!scene.roots_.Empty()) {
        // Ids rather than pointers, because destroying one root may run code that destroys or
        // reparents another. Each is resolved again and must still be a root of this scene.
        std::vector<ObjectId> roots;
        for (GameObject* root : scene.roots_.Items()) roots.push_back(root->Id());
        for (ObjectId id : roots) {
            auto* root = static_cast<GameObject*>(Object::Resolve(id));
            if (root && root->GetScene() == &scene && !root->GetTransform().Parent())
                world_.DestroyImmediate(*root);
        }
    }
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    // Keeps the scene alive to the end of the function, past its removal from the list.
    std::unique_ptr<Scene> keep = std::move(*it);
    scenes_.erase(it);
    // The earliest loaded of the remaining scenes takes over.
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

}  // namespace engine
