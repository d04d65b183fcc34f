#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/log/log.h"

namespace engine {

void LogCallbackException(std::string_view origin, const std::exception& e) {
    Log::Error("Exception in {}: {}", origin, e.what());
}

void LogException(std::string_view origin, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogCallbackException(origin, e);
    } catch (...) {
        Log::Error("Unknown exception in {}", origin);
    }
}

void InvokeGuarded(std::string_view origin, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        LogException(origin, std::current_exception());
    }
}

namespace {

template <typename F>
void Guard(Component& c, const char* what, F&& call) {
    try {
        call();
    } catch (...) {
        LogException(fmt::format("{}.{} on '{}'", c.TypeName(), what, c.GetGameObject().Name()), std::current_exception());
    }
}

}  // namespace

World::~World() {
    // Tear down without life-cycle calls into half-destroyed scenes: the process is ending.
    for (auto& o : objects_) o->destroying_ = true;
    active_.clear();
    objects_.clear();
}

GameObject& World::CreateObject(std::string name, Scene* scene, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& ref = *object;
    ref.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        ref.scene_ = parent->GetGameObject().GetScene();
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    } else {
        ref.scene_ = scene;
        if (scene) scene->AddRoot(&ref);
    }
    if (batchDepth_ == 0) UpdateComponentState(ref.transform_, ref.ActiveInHierarchy());
    return ref;
}

void World::OnComponentAdded(Component& c) {
    if (batchDepth_ > 0) return;
    UpdateComponentState(c, c.GetGameObject().ActiveInHierarchy());
}

void World::OnActiveChanged(GameObject& object) {
    if (batchDepth_ > 0) return;
    Propagate(object, object.GetTransform().Parent() ? object.GetTransform().Parent()->GetGameObject().ActiveInHierarchy()
                                                     : true);
}

void World::OnEnabledChanged(Component& c) {
    if (batchDepth_ > 0) return;
    UpdateComponentState(c, c.GetGameObject().ActiveInHierarchy());
}

void World::Activate(GameObject& root) {
    Transform* parent = root.GetTransform().Parent();
    Propagate(root, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void World::Propagate(GameObject& object, bool parentActive) {
    bool active = parentActive && object.activeSelf_;
    // Index loops: a life-cycle call may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) UpdateComponentState(*object.components_[i], active);
    auto& children = object.transform_.children_;
    for (size_t i = 0; i < children.size(); ++i) Propagate(children[i]->GetGameObject(), active);
}

void World::UpdateComponentState(Component& c, bool objectActive) {
    if (c.GetGameObject().destroying_) return;
    if (objectActive && !c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    bool shouldBeEnabled = objectActive && c.enabled_;
    if (shouldBeEnabled && !c.enableNotified_) {
        c.enableNotified_ = true;
        AddActive(c);
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!shouldBeEnabled && c.enableNotified_) {
        c.enableNotified_ = false;
        RemoveActive(c);
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::AddActive(Component& c) {
    if (dynamic_cast<Transform*>(&c)) return;
    c.activeIndex_ = active_.size();
    active_.push_back(&c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.Id());
    }
}

void World::RemoveActive(Component& c) {
    if (c.activeIndex_ >= active_.size() || active_[c.activeIndex_] != &c) return;
    active_[c.activeIndex_] = nullptr;
    c.activeIndex_ = static_cast<size_t>(-1);
    activeHoles_ = true;
}

void World::CompactActive() {
    if (!activeHoles_) return;
    activeHoles_ = false;
    std::erase(active_, nullptr);
    for (size_t i = 0; i < active_.size(); ++i) active_[i]->activeIndex_ = i;
}

template <typename F>
void World::ForEachActive(F&& call) {
    const size_t count = active_.size();  // enabled during the pass: from the next pass on
    for (size_t i = 0; i < count; ++i) {
        Component* c = active_[i];
        if (c && c->started_) call(*c);
    }
    CompactActive();
}

void World::RunFixedUpdate() {
    ForEachActive([](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
}

void World::RunStartAndUpdate() {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (ObjectId id : pending) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enableNotified_) continue;  // a disabled one is queued again when enabled
        c->started_ = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
    ForEachActive([](Component& c) { Guard(c, "Update", [&] { c.Update(); }); });
}

void World::RunLateUpdate() {
    ForEachActive([](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); });
}

void World::RequestDestroy(Object& target) {
    if (auto* o = dynamic_cast<GameObject*>(&target)) {
        if (o->destroying_) return;
        pendingDestroy_.push_back(o->Id());
        return;
    }
    if (dynamic_cast<Transform*>(&target))
        throw std::invalid_argument("A Transform cannot be destroyed; destroy its GameObject instead");
    pendingDestroy_.push_back(target.Id());
}

void World::CallDisableAndDestroy(GameObject& object) {
    for (auto* child : object.transform_.children_) CallDisableAndDestroy(child->GetGameObject());
    for (auto* c : object.components_) {
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            RemoveActive(*c);
            Guard(*c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    for (auto* c : object.components_)
        if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    object.destroying_ = true;
}

void World::Free(GameObject& object) {
    // Children first; copy because freeing edits the child list.
    auto children = object.transform_.children_;
    for (auto* child : children) Free(child->GetGameObject());
    object.transform_.DetachFromParent();
    objects_[object.worldIndex_].reset();
}

void World::DestroyImmediate(GameObject& object) {
    if (!object.destroying_) CallDisableAndDestroy(object);
    Free(object);
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

void World::FlushDestroys() {
    bool freed = false;
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (ObjectId id : batch) {
            Object* target = Object::Resolve(id);
            if (!target) continue;
            if (auto* o = dynamic_cast<GameObject*>(target)) {
                if (!o->destroying_) CallDisableAndDestroy(*o);
                Free(*o);
                freed = true;
                continue;
            }
            auto* c = static_cast<Component*>(target);
            GameObject& owner = c->GetGameObject();
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                RemoveActive(*c);
                Guard(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            owner.components_.erase(std::remove(owner.components_.begin(), owner.components_.end(), c),
                                    owner.components_.end());
            owner.owned_.erase(std::remove_if(owner.owned_.begin(), owner.owned_.end(),
                                              [c](const auto& p) { return p.get() == c; }),
                               owner.owned_.end());
        }
    }
    if (freed) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    }
}

}  // namespace engine
