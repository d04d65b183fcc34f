#pragma once
// Scene loading and unloading by name, asynchronous over frames: a request made in one frame
// is carried out at the end of that frame and reported done from then on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
  public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    // Called once, on the main thread, when the operation is done (at once if it already is).
    void OnCompleted(std::function<void()> callback);

  private:
    friend class SceneManager;
    void Complete();
    bool done_ = false;
    std::vector<std::function<void()>> callbacks_;
};

class SceneNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SceneManager {
  public:
    explicit SceneManager(World& world);
    ~SceneManager();

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Loads at once (tests, tools); the same as an async load carried out now.
    Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    // Loaded scenes in load order (a snapshot), without the scene that outlives loads.
    std::vector<Scene*> LoadedScenes() const;
    std::vector<std::string> LoadedSceneNames() const;
    Scene* GetSceneByName(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return GetSceneByName(name) != nullptr; }
    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() { return *persistent_; }
    // A scene with no file behind it (tests, generated content).
    Scene& CreateScene(const std::string& name);

    // Runs the queued operations; called by the frame loop at the end of each frame.
    void ProcessOperations();

  private:
    struct Operation {
        bool load;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> handle;
    };
    Scene& DoLoad(const std::string& name, LoadSceneMode mode);
    void DoUnload(Scene& scene);

    World& world_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Operation> queue_;
};

}  // namespace engine
