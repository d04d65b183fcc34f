#pragma once
// Component: a piece of behaviour on a GameObject. Life cycle, in order:
//   Awake (once, when the object is first active) -> OnEnable -> Start (once, before its first
//   Update) -> FixedUpdate / Update / LateUpdate every frame while enabled -> OnDisable -> OnDestroy.
// Every call happens on the main thread; an exception thrown from one is logged with its origin
// and the frame goes on.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class LoadContext;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Between its OnEnable and its OnDisable: the component takes callbacks now. False from the
    // OnDisable on, also while its object is being torn down.
    bool ReceivesCallbacks() const { return enableNotified_; }
    // Readable type name for logs ("rumpus::Splash").
    std::string TypeName() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Reads the component's fields from scene or template data. Runs after every object of the
    // file exists (so ctx can find them) and before Awake.
    virtual void Load(const nlohmann::json& fields, LoadContext& ctx);

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and OnDisable owed
    bool startQueued_ = false;
    size_t activeIndex_ = static_cast<size_t>(-1);  // place in the World's list of enabled components
};

}  // namespace engine
