#pragma once
// The World owns every GameObject and drives the component life cycle.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class World {
  public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, Scene* scene, Transform* parent);
    void RequestDestroy(Object& target);
    // Runs Awake/OnEnable for the components of a freshly built object tree (after Load).
    void Activate(GameObject& root);

    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    // Destroys everything requested this frame (OnDisable, OnDestroy, then frees them).
    void FlushDestroys();
    // Destroys an object tree at once; used by scene unloading and shutdown.
    void DestroyImmediate(GameObject& object);

    size_t ObjectCount() const { return objects_.size(); }

    // Component life-cycle hooks, called by GameObject and Component.
    void OnComponentAdded(Component& c);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& c);

    // A creation pass (scene or template load) holds Awake until every Load has run.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch() { --batchDepth_; }

  private:
    void Propagate(GameObject& object, bool parentActive);
    void UpdateComponentState(Component& c, bool objectActive);
    void CallDisableAndDestroy(GameObject& object);
    void Free(GameObject& object);
    void Release(GameObject& object);
    template <typename F>
    void ForEachActive(F&& call);
    void AddActive(Component& c);
    void RemoveActive(Component& c);
    void CompactActive();

    std::vector<std::unique_ptr<GameObject>> objects_;  // in no particular order
    uint64_t activeChanges_ = 0;  // counts SetActive effects, so a walk sees a callback's change
    // Enabled components of active objects (transforms left out): the per-frame passes walk only
    // these. A disabled one leaves a hole, closed after the pass.
    std::vector<Component*> active_;
    bool activeHoles_ = false;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> pendingDestroy_;
    int batchDepth_ = 0;
};

}  // namespace engine
